#pragma once
// The drop files a board hands over: read at start by the reader of the
// session's kind, given back at the end by its writer.

#include <initializer_list>
#include <string_view>

#include "kit/session/door.h"

namespace kit {

// Runs the reader of DropFileKind (or the local log-on); each reader fills
// the session, opens the caller's line and starts the session clock.
void ReadDropFile(Door& door);
// Writes the drop file back by DropFileKind; a local session and DOOR32.SYS
// write none. A file that has gone or cannot be replaced is said on the local
// screen, and the door still ends normally.
void WriteDropFileBack(Door& door);

// A start-up failure: each line shown on the local screen in its colour on
// black (and told to a sysop who cannot see that screen); then the program
// ends without giving anything back to the board.
struct FailureLine {
    std::string_view Text;
    int Colour;  // kKeepColour: the local colour as it stands
};
inline constexpr int kKeepColour = -1;
[[noreturn]] void StartupFailure(Door& door, std::initializer_list<FailureLine> lines);
// "Could not find ( path )!" for a drop file that is not there.
[[noreturn]] void MissingDropFile(Door& door);
// "Drop file ( path ) " + what + "!" for one that is there but damaged.
[[noreturn]] void DamagedDropFile(Door& door, std::string_view what);

}  // namespace kit
