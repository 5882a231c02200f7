#pragma once
// With configuration line 11 "Y", a caller who opens the door first sees
// the notes waiting under the caller's own number, once: they are shown as
// the board would show them (colour codes rendered) and kept aside, so the
// next call shows only what arrived since.

#include "doors/ft/flitnote_state.h"
#include "kit/session/door.h"

namespace ft {

// The caller's number is the drop file's, else found by name in the user
// file. With coloured delivery an ANSI caller sees n.ans and others n.bbs,
// and both are kept aside. Nothing waiting: nothing shown. Notes that could
// not be kept aside are shown all the same, and the log says why.
void ShowWaitingNotes(kit::Door& door, const FtState& state);

}  // namespace ft
