#pragma once
// The door log: one line per event of a call, for the sysop. Each line is
// the local date and time, the node, the process id and the event, appended
// in one write so that nodes sharing the log never mix their lines. Nothing
// the caller types goes into it, and a log that cannot be written never
// stops the door: a log whose place cannot be written (its folder missing,
// a FIFO or a link in its place, a full disk) goes on as <program>.log in
// the working directory, saying first why; only when that fails too is an
// event passed over. The log is never a FIFO or a link, nor written through
// one.

#include <string_view>

#include "kit/session/command_tail.h"
#include "kit/session/door.h"

namespace kit {

// Where the log goes: the file LOG= names (LOG= with nothing: no log), else
// <program>.log in the data directory the configuration names (`dataDir`),
// else in the working directory. No program name: no log.
void ChooseLogPlace(Door& door, const CommandTail& tail, std::string_view dataDir);

// Appends one event line; nothing when the door has no log.
void LogEvent(Door& door, std::string_view event);

// Where the log went when it had to leave its place, and why ("Door log:
// kv.log (kv/data/kv.log: No such file or directory)"), on the local screen
// and to the operator; nothing while it is where it was to go. Said after a
// failure's message, as the sysop will look for the rest in the log.
void TellLogPlace(Door& door);

// The end of the call: how it ended and the minutes it used.
void LogEnd(Door& door);

}  // namespace kit
