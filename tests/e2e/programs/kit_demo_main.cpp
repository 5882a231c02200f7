// A small door for the kit's end-to-end tests: it greets the caller, shows
// a screen file with paging, asks for a word and closes. Configuration line
// 5 names the screen file; line 6, when given, is the goodbye line, without
// which the kit signs off with its own paced goodbye. Built from the one
// include a door author uses.

#include <doorkit/kit.h>

namespace {

void RunKitDemo(kit::Door& door, std::string_view commandTail) {
    kit::ConfigFile config = kit::OpenDoor(door, commandTail);
    door.Session.DoorName = "Kitdemo";
    door.Session.DoorVersion = "1.0";
    std::string screen = kit::ReadConfigLine(config).value_or("");
    door.Session.GoodbyeLine1 = kit::ReadConfigLine(config).value_or("");
    kit::CloseConfig(config);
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
    return kit::DoorMain(
        argc, argv, {"kitdemo", "Kitdemo", "1.0", 0, "  5 the screen file to show\n"}, RunKitDemo);
}
