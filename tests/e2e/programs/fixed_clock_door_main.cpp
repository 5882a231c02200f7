// A door as its dated end-to-end tests run it: the same program as the
// door's own, but its clock reads, at the start, the moment that
// DOORKIT_TEST_CLOCK gives (milliseconds since the epoch), and moves on from
// there in real time (tests/support/door_clock.h puts a door on it). The doors are linked
// statically, so no preloaded library could move their clock; this program is built with the tests
// only, into a folder of its own, and never installed, so no board runs it.
// FIXED_CLOCK_DOOR names the door it is (yl, ft or kv).

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "doors/ft/flitnote.h"
#include "doors/kv/kivo.h"
#include "doors/yl/yarnloom.h"
#include "kit/terminal/ending/door_main.h"

namespace {

struct DoorProgramOf {
    std::string_view Name;
    kit::DoorAbout (*About)();
    kit::DoorProgram Program;
};

constexpr DoorProgramOf kDoors[] = {
    {"yl", yl::AboutYarnloom, yl::RunYarnloom},
    {"ft", ft::AboutFlitnote, ft::RunFlitnote},
    {"kv", kv::AboutKivo, kv::RunKivo},
};

std::optional<std::int64_t> MomentMs(const char* text) {
    if (text == nullptr || *text == '\0') return std::nullopt;
    char* end = nullptr;
    const long long ms = std::strtoll(text, &end, 10);
    if (*end != '\0') return std::nullopt;
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<std::int64_t> moment = MomentMs(std::getenv("DOORKIT_TEST_CLOCK"));
    if (!moment) {
        std::fputs("DOORKIT_TEST_CLOCK must give the moment in milliseconds since the epoch\n",
                   stderr);
        return 2;
    }
    for (const DoorProgramOf& door : kDoors) {
        if (door.Name == FIXED_CLOCK_DOOR)
            return kit::DoorMain(argc, argv, door.About(), door.Program, moment);
    }
    return 2;
}
