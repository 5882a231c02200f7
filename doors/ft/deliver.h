#pragma once
// Delivering a Flitnote: the boxed copy appended to the recipient's display
// file, named by the user's record number, and its record in the door's log.
// Each file gets the whole box in one append, so boxes from several nodes
// never mix.

#include <string_view>

#include "doors/ft/flitnote_state.h"
#include "doors/ft/message.h"
#include "doors/ft/recipients.h"
#include "kit/session/door.h"

namespace ft {

inline constexpr std::string_view kLogName = "fnote.log";

// The coloured box to the recipient's file (".bbs" or ".ans") and to the
// log; shows the recipient's name and counts the delivery. A box the file
// cannot take whole (a full disk) is reported to the caller instead.
void DeliverMessage(kit::Door& door, FtState& state, const Message& message,
                    const Recipient& recipient, std::string_view sender,
                    std::string_view extension);
// The box without colour codes to the recipient's ".bbs" file, for boards
// that show the ".ans" file to ANSI callers and the ".bbs" file to others;
// false when the file could not take it whole.
bool WritePlainCopy(kit::Door& door, const FtState& state, const Message& message,
                    const Recipient& recipient, std::string_view sender);
// Tells the caller that the recipient got nothing.
void ReportUndelivered(kit::Door& door, const Recipient& recipient);

}  // namespace ft
