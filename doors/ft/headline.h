#pragma once
// Menu choice A: a Headline item boxed at the top of the board's
// BBSNEWS.BBS, either above the old news or in place of it.

#include <string>

#include "doors/ft/flitnote_state.h"
#include "kit/session/door.h"

namespace ft {

void PostHeadline(kit::Door& door, FtState& state);

// Puts the boxed item at the top of the news file, above the old news when
// `append`, in place of it otherwise. The whole read-modify-replace holds the
// news file's lock, so two sysops posting at once both keep their items; the
// new news is made in a temporary file of this node's own and renamed into
// place. False when the news could not be replaced.
bool PlaceOnTop(kit::Door& door, const std::string& news, const std::string& item, bool append);

}  // namespace ft
