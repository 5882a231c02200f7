#pragma once
// Menu choice 2: the users whose name or alias holds a search text.

#include <vector>

#include "doors/ft/flitnote_state.h"
#include "doors/ft/users.h"
#include "kit/session/door.h"

namespace ft {

// The users in the order a search reads them: by number for names; the
// even numbers before the odd ones for aliases.
std::vector<BoardUser> SearchOrder(bool byAlias, std::vector<BoardUser> users);

void SearchUsers(kit::Door& door, const FtState& state);

}  // namespace ft
