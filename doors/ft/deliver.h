#pragma once
// Delivering a Flitnote: the boxed copy appended to the recipient's display
// file, named by the user's number on the board, its record in the door's
// log and the count. Each file gets the whole box in one write under its
// lock, so boxes from several nodes never mix and a showing of the notes
// never moves one aside half written, and never through a link someone put
// in the data directory.

#include <string_view>

#include "doors/ft/flitnote_state.h"
#include "doors/ft/message.h"
#include "doors/ft/recipients.h"
#include "kit/session/door.h"

namespace ft {

inline constexpr std::string_view kLogName = "fnote.log";

// The bytes appended whole to the notes' log; a failure (and why) is said
// in the door log.
bool AppendToLog(kit::Door& door, const FtState& state, std::string_view bytes);

// What became of one recipient's copy.
enum class Delivery { Delivered, DeliveredUnlogged, Undelivered };

// The coloured box to the recipient's file (".bbs" or ".ans") and to the
// log, and the delivery counted, on file too. A box the file cannot take
// whole (a full disk) is not stored at all, nor logged or counted.
Delivery DeliverMessage(kit::Door& door, FtState& state, const Message& message,
                        const Recipient& recipient, std::string_view sender,
                        std::string_view extension);
// One recipient's delivery as the delivery kind has it: with "YES" the box
// without colour codes in ".bbs" (boards show the ".ans" file to ANSI
// callers and the ".bbs" file to others) and the coloured box in ".ans",
// otherwise the coloured box in ".bbs". Shows nothing, so that all of it is
// done before the caller is told.
Delivery DeliverTo(kit::Door& door, FtState& state, const Message& message,
                   const Recipient& recipient, std::string_view sender);
// Tells the caller what became of it: the recipient's name, or that the
// recipient got nothing.
void ShowDelivery(kit::Door& door, const Recipient& recipient, Delivery delivery);

}  // namespace ft
