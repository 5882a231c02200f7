#pragma once
// Menu choice 2: the users whose name or alias holds a search text.

#include <vector>

#include "doors/ft/flitnote_state.h"
#include "kit/session/door.h"

namespace ft {

// Record numbers in the order a search reads them: every record for names;
// the even records before the odd ones for aliases.
std::vector<int> SearchOrder(bool byAlias, int recordCount);

void SearchUsers(kit::Door& door, const FtState& state);

}  // namespace ft
