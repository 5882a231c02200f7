// The door the benchmarks time: given a screen file on configuration line 5
// it waits for one key at "Go: " (so that a console can attach first and the
// caller's reader is ready), then shows the file in one go, without
// page pauses; then it takes keys at a prompt without a length limit,
// echoing each, until Enter.

#include "kit/session/open_door.h"
#include "kit/terminal/display_file.h"
#include "kit/terminal/ending/close_door.h"
#include "kit/terminal/ending/door_main.h"
#include "kit/terminal/input.h"

namespace {

void RunBenchDoor(kit::Door& door, std::string_view commandTail) {
    kit::ConfigFile config = kit::OpenDoor(door, commandTail);
    door.Session.DoorName = "Benchdoor";
    door.Session.DoorVersion = "1.0";
    std::string screen = kit::ReadConfigLine(config).value_or("");
    kit::CloseConfig(config);

    if (!screen.empty()) {
        kit::DoorGetKey(door, "Go: ", 0, -1, 14);
        kit::DisplayFile(door, screen, 0, 0, 0);
    }
    kit::DoorGetKey(door, "Keys: ", 0, 0, 14);
    // A goodbye of its own signs off without the kit's pauses.
    door.Session.GoodbyeLine1 = "Bye.";
    kit::CloseDoor(door);
}

}  // namespace

int main(int argc, char** argv) {
    return kit::DoorMain(argc, argv,
                         {"benchdoor", "Benchdoor", "1.0", 0, "  5 the screen file to show\n"},
                         RunBenchDoor);
}
