#pragma once
// Menu choice A: a Headline item boxed at the top of the board's
// BBSNEWS.BBS, either above the old news or in place of it.

#include "doors/ft/flitnote_state.h"
#include "kit/session/door.h"

namespace ft {

void PostHeadline(kit::Door& door, FtState& state);

}  // namespace ft
