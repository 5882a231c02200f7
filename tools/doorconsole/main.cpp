// doorconsole DIR NODE: the sysop's console of a door started with
// CONSOLE=DIR, attached from any terminal. Ctrl-] detaches; the door goes on.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "kit/platform/os/descriptor.h"
#include "tools/doorconsole/door_link.h"
#include "tools/doorconsole/relay.h"

namespace {

// The node as a plain number, or -1.
int NodeNumber(const std::string& text) {
    if (text.empty() || text.size() > 5 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(text);
}

int Say(const std::string& text, int code) {
    std::fprintf(code == 0 ? stdout : stderr, "doorconsole: %s\n", text.c_str());
    return code;
}

constexpr const char* kUsage =
    "usage: doorconsole DIR NODE\n"
    "Attaches to the door of node NODE started with CONSOLE=DIR: its local screen and\n"
    "the sysop's keys on this terminal (80x25 or more). Ctrl-] detaches; the door goes on.\n"
    "exit status: 0 detached or closed by the door, 1 no door to attach to, 2 usage\n";

}  // namespace

int main(int argc, char** argv) {
    kit::KeepStandardDescriptorsOpen();
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "--version") {
        kit::WriteAll(STDOUT_FILENO, first == "--help" ? kUsage : "doorconsole 1.0\n");
        return 0;
    }
    const int node = argc == 3 ? NodeNumber(argv[2]) : -1;
    if (node < 0) return Say("usage: doorconsole DIR NODE   (Ctrl-] detaches)", 2);

    const doorconsole::DoorLink link = doorconsole::AttachToDoor(argv[1], node);
    if (link.Connection.Get() < 0) return Say(link.Refusal, 1);

    const doorconsole::RelayEnd end =
        doorconsole::Relay(STDIN_FILENO, STDOUT_FILENO, link.Connection.Get());
    // Whatever the door last drew, the terminal goes back to plain text.
    kit::WriteAll(STDOUT_FILENO, "\x1b[0m\x1b[?25h\r\n");
    const std::string which = "node " + std::to_string(node);
    if (end == doorconsole::RelayEnd::Detached)
        return Say("detached from " + which + "; the door goes on.", 0);
    return Say("the door of " + which + " closed the console.", 0);
}
