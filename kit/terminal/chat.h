#pragma once
// The sysop's chat with the caller, held inside one DoorGetKey call.

#include <string>

#include "kit/session/door.h"

namespace kit {

// What a chat changed in its DoorGetKey call, to be put back at its end.
struct Chat {
    bool On = false;
    float StartSeconds = 0;
    std::string SavedInputLine;
    std::string SavedAllowedKeys;
    std::string SavedEchoMask;
    int SavedMaximum = 0;
};

void StartChat(Door& door, Chat& chat, int& maximum);
void EndChat(Door& door, Chat& chat, int& maximum);
// At column 79: the partial word moves to a new line.
void ChatWrap(Door& door);

}  // namespace kit
