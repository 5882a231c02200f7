#include "kit/session/run_door.h"

#include "kit/session/close_door.h"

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
        program(door);
        CloseDoor(door);
    } catch (const DoorExit& exit) {
        code = exit.Code;
    }
    os.Sysop().Show(door.Screen.Image(), true);
    return code;
}

}  // namespace kit
