#pragma once
// The full-screen line editor of Flitnotes and Headline items: up to 15
// lines of at most 71 characters behind a five-column line prompt, word wrap
// at the 70-column ruler, "/S" on a line to save and "/X" to abandon.

#include <string>

#include "doors/ft/flitnote_state.h"
#include "doors/ft/message.h"
#include "kit/session/door.h"

namespace ft {

Message ComposeMessage(kit::Door& door, const FtState& state);

// The word-wrap step once `current` reached 71 characters: the text after
// its rightmost blank moves to `next` (replacing what it held) and is rubbed
// off the screen; a line without a blank stays as it is.
void WrapLine(kit::Door& door, std::string& current, std::string& next, int promptWidth);

// The rows of the box for input that ended on `lastLine`: 10 up to line 10, else 16.
int BoxRows(int lastLine);

}  // namespace ft
