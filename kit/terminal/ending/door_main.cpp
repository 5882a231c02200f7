#include "kit/terminal/ending/door_main.h"

#include <strings.h>

#include "kit/platform/real_platform.h"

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

int DoorMain(int argc, char** argv, DoorProgram program) {
    RealPlatform platform(CallerOnStandardIo(argc, argv) ? ConsoleChoice::Headless
                                                         : ConsoleChoice::Detect);
    return RunDoor(platform, JoinArguments(argc, argv), program);
}

}  // namespace kit
