#include "kit/terminal/ending/door_main.h"

#include <strings.h>
#include <unistd.h>

#include <string_view>

#include "kit/platform/os/descriptor.h"
#include "kit/platform/os/signal_watch.h"
#include "kit/platform/real_platform.h"
#include "kit/terminal/ending/door_usage.h"

namespace kit {
namespace {

// A door on standard input and output has no console of its own: the
// terminal it was started on, if any, is the caller's.
bool CallerOnStandardIo(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        if (::strcasecmp(argv[i], "STDIO") == 0) return true;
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
        WriteAll(STDOUT_FILENO, first == "--help" ? DoorUsage(about) : DoorVersionText(about));
        return 0;
    }
    RealPlatform platform(
        CallerOnStandardIo(argc, argv) ? ConsoleChoice::Headless : ConsoleChoice::Detect,
        clockStartsAtMs);
    const int code = RunDoor(platform, about, JoinArguments(argc, argv), program);
    // The platform goes next, the terminals' modes last with it: a key
    // typed from now on can no longer be the door's end.
    IgnoreTerminalSignals();
    return code;
}

}  // namespace kit
