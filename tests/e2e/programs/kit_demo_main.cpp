// A small door for the kit's end-to-end tests: it greets the caller, shows
// a screen file with paging, asks for a word and closes with the kit's
// sign-off. Configuration line 5 names the screen file.

#include "kit/session/busy_file.h"
#include "kit/session/close_door.h"
#include "kit/session/door_main.h"
#include "kit/session/open_door.h"
#include "kit/terminal/display_file.h"
#include "kit/terminal/output.h"
#include "kit/terminal/prompts.h"

namespace {

void RunKitDemo(kit::Door& door) {
    kit::OpenDoor(door);
    door.Session.DoorName = "Kitdemo";
    door.Session.DoorVersion = "1.0";
    std::string screen = kit::ReadConfigLine(door).value_or("");
    kit::CloseConfig(door);
    door.Session.BusyFilePath = "kitdemo.bsy";
    kit::CheckBusy(door);

    kit::ClearScreen(door);
    kit::DoorPrint(door, "Hello @FIRST@, welcome to @BOARDNAME@!", 0, 1, 14);
    kit::DisplayFile(door, screen, 0, 1, 0);
    kit::PromptField(door, "Your word", "", 14, 10, 10);
    kit::DoorPrint(door, "You typed " + door.Session.InputLine, 0, 1, 13);
    kit::CloseDoor(door);
}

}  // namespace

int main(int argc, char** argv) {
    return kit::DoorMain(argc, argv, RunKitDemo);
}
