#pragma once
// Reading the caller and the sysop: the one key loop with its echo, editing,
// time and inactivity limits, carrier watch, sysop keys and chat, and the
// small remote-input operations around it.

#include <string>
#include <string_view>

#include "kit/session/caller_line.h"
#include "kit/session/door.h"

namespace kit {

inline constexpr float kStartChat = 5;  // line ends value that starts a chat at once

// Shows the prompt, then reads into InputLine: `maximum` -1 one key, 0 no
// limit, n at most n characters; only AllowedKeys are taken (Enter and
// backspace always).
void DoorGetKey(Door& door, std::string_view prompt, float lineEnds, float maximum, float colour);
// One local key without waiting, or empty text.
std::string ReadLocalKey(Door& door);
// Shows the key (or EchoMask) on both sides.
void EchoKey(Door& door, std::string_view key);
// Drops the last character and rubs it out on both sides.
void RubOut(Door& door, std::string& text);

// The doors' own key loops (pager, editor, game): blocks until a key comes
// from either side, watching the carrier, the time limit and the inactivity
// limit as the kit's key input does. `localFirst` takes the sysop's key
// before the caller's when both wait in the same pass.
std::string AwaitKey(Door& door, bool localFirst = false);

}  // namespace kit
