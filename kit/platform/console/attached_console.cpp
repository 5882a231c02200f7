#include "kit/platform/console/attached_console.h"

#include <sys/socket.h>

#include "kit/platform/console/console_protocol.h"
#include "kit/platform/console/pty_shell.h"

namespace kit {
namespace {

// The first line, short enough for the socket's buffer to take at once.
void SendLine(int fd, char mark, const std::string& text) {
    const std::string line = mark + text.substr(0, kConsoleGreetingLimit - 2) + "\n";
    (void)::send(fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

AttachedConsole::AttachedConsole(UniqueFd connection, int node, Clock& clock)
    : connection_(std::move(connection)), terminal_(connection_.Get(), connection_.Get(), clock) {
    SendLine(connection_.Get(), kConsoleAttached, "Attached to node " + std::to_string(node) + ".");
}

int AttachedConsole::RunShell(const std::string& shell, ShellStop& stop) {
    terminal_.Release();
    const int status = RunShellOnPty(shell, connection_.Get(), stop);
    // A console that left during the shell fails the repaint and is let go.
    terminal_.Reclaim();
    return status;
}

void RefuseConsole(UniqueFd connection, const std::string& reason) {
    SendLine(connection.Get(), kConsoleRefused, reason);
}

}  // namespace kit
