// Hello: the smallest real door. It greets the caller by name, shows a
// screen file, asks one question, keeps the answer in a file and closes.
//
// Configuration (hello.cfg), one item a line:
//   1-4  the drop file, the board's name, the sysop's first and last name
//   5    the screen file to show
//   6    the file the answers are added to

#include <doorkit/kit.h>

namespace {

void RunHello(kit::Door& door, std::string_view commandTail) {
    kit::ConfigFile config = kit::OpenDoor(door, commandTail);
    std::string screen = kit::ReadConfigLine(config).value_or("hello.ans");
    const std::string answers = kit::ReadConfigLine(config).value_or("answers.txt");
    kit::CloseConfig(config);

    door.Session.DoorName = "Hello";
    door.Session.DoorVersion = "1.0";
    door.Session.GoodbyeLine1 = "Thanks for dropping in, @FIRST@!";
    door.Session.GoodbyeColour1 = 11;
    door.Session.BusyFilePath = "hello.bsy";
    kit::CheckBusy(door);

    kit::ClearScreen(door);
    kit::DoorPrint(door, "Hello @FIRST@, welcome to @BOARDNAME@!", 0, 1, 14);
    kit::DisplayFile(door, screen, 0, 1, 0);

    kit::PromptField(door, "What brought you here today", "", 14, 40, 10);
    const std::string& answer = door.Session.InputLine;
    if (!answer.empty()) {
        // One write per answer: callers on other nodes never interleave.
        if (kit::AppendWhole(kit::ResolvePath(answers),
                             door.Session.UserName + ": " + answer + "\r\n"))
            kit::DoorPrint(door, "Noted, thank you.", 0, 1, 10);
        else
            kit::DoorPrint(door, "Sorry, your answer could not be kept.", 0, 1, 12);
    }
    kit::CloseDoor(door);
}

}  // namespace

int main(int argc, char** argv) {
    // Its name (which also names its log, hello.log in the working
    // directory here), title, version, data-directory line (0: none) and
    // its own configuration lines for --help.
    const kit::DoorAbout about{"hello", "Hello", "1.0", 0,
                               "  5 the screen file   6 the answers file\n"};
    return kit::DoorMain(argc, argv, about, RunHello);
}
