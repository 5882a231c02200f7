#pragma once
// The board's users for a lookup or a search, read afresh each time, as
// callers sign up while the door runs. What the sysop should know of the
// user file goes to the door's log.

#include <optional>
#include <vector>

#include "doors/ft/flitnote_state.h"
#include "doors/ft/users.h"
#include "kit/session/door.h"

namespace ft {

// The users, or nothing when the user file cannot be read; the log then
// says why.
std::optional<std::vector<BoardUser>> LoadUsers(kit::Door& door, const FtState& state);

// Tells the caller that the user file could not be read, naming it.
void TellUsersUnreadable(kit::Door& door, const FtState& state);

}  // namespace ft
