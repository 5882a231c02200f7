#include "kit/terminal/ending/door_main.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "kit/base/text.h"
#include "kit/platform/os/descriptor.h"
#include "kit/platform/os/terminal_signals.h"
#include "kit/platform/system_platform.h"
#include "kit/terminal/ending/door_usage.h"

namespace kit {
namespace {

// A door on standard input and output has no console of its own: the
// terminal it was started on, if any, is the caller's.
bool CallerOnStandardIo(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        if (UpperCase(argv[i]) == "STDIO") return true;
    }
    return false;
}

}  // namespace

int DoorMain(int argc, char** argv, const DoorAbout& about, DoorProgram program,
             std::optional<std::int64_t> clockStartsAtMs) {
    KeepStandardDescriptorsOpen();
    // Asked about itself, the door answers and touches nothing of the board.
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "--version") {
        const std::string text = first == "--help" ? DoorUsage(about) : DoorVersionText(about);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return 0;
    }
    const std::unique_ptr<Platform> platform = SystemPlatform(
        CallerOnStandardIo(argc, argv) ? ConsoleChoice::Headless : ConsoleChoice::Detect,
        clockStartsAtMs);
    const int code = RunDoor(*platform, about, JoinArguments(argc, argv), program);
    // The platform goes next, the terminals' modes last with it: a key
    // typed from now on can no longer be the door's end.
    IgnoreTerminalSignals();
    return code;
}

}  // namespace kit
