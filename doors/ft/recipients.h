#pragma once
// Who a Flitnote goes to and whom it comes from.

#include <string>
#include <vector>

#include "doors/ft/flitnote_state.h"
#include "kit/session/door.h"

namespace ft {

inline constexpr int kMaxRecipients = 10;

struct Recipient {
    std::string Name;  // as entered, proper-cased
    int Record = 0;    // the number the board gives the user, that the note is filed under
};

// Up to ten recipients, each asked until found; Enter ends the list.
std::vector<Recipient> EnterRecipients(kit::Door& door, const FtState& state);
// "Use Your Alias?": the caller's alias on Y, the caller's name otherwise.
std::string AskAlias(kit::Door& door, const FtState& state);

}  // namespace ft
