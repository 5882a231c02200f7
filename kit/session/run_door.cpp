#include "kit/session/run_door.h"

#include <exception>

#include "kit/session/close_door.h"
#include "kit/session/local_output.h"

namespace kit {

std::string JoinArguments(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    return tail;
}

int RunDoor(Platform& os, std::string commandTail, DoorProgram program) {
    Door door(os);
    door.CommandTail = std::move(commandTail);
    int code = 0;
    try {
        try {
            program(door);
            CloseDoor(door);
        } catch (const std::exception& error) {
            // A fault of the program or the kit still gives the board its
            // caller, its drop file and its busy file back.
            const std::string text = std::string("Door error: ") + error.what();
            LocalColour(door, 12, 0);
            LocalPrint(door, text, 1);
            if (!os.Sysop().HasTerminal()) os.TellOperator(text);
            CloseDoor(door);
        }
    } catch (const DoorExit& exit) {
        code = exit.Code;
    }
    os.Sysop().Show(door.Screen.Image(), true);
    return code;
}

}  // namespace kit
