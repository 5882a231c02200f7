#pragma once
// The caller's line as every part of the kit uses it: the one wait that
// every loop blocks in, queueing text for the caller and draining it, the
// carrier watch and the carrier-loss exit, reading the caller's characters,
// a carrier-watching delay and the modem line switches.

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/session/door.h"

namespace kit {

// The serial port number handed to the driver.
int PortNumber(const Door& door);

// Paints the console, then blocks until input arrives on either side, the
// line can take more output, or the clock reaches the deadline.
void WaitForEvent(Door& door, std::int64_t deadlineMs);
// The same wait, but a lost carrier ends nothing: a wait that gives up for
// it and says so looks at CarrierPresent afterwards.
void WaitForEventOnly(Door& door, std::int64_t deadlineMs);

// Queues the text for the caller (nothing in a local call), watching the
// carrier: a lost carrier runs the carrier-loss exit.
void SendRemote(Door& door, std::string_view text);
// Queues the text whole, waiting for room in the transmit ring as long as
// the carrier holds; output is never dropped. Before the first text the
// type-ahead is dropped and a caller with too small a window told so.
void QueueForCaller(Door& door, std::string_view text);
// Waits until everything queued has left for the caller, for as long as
// the carrier holds and at most `seconds`; ends nothing itself.
void DrainOutput(Door& door, int seconds);
// 1 while the caller is there (always in a local call), else 0.
int CarrierPresent(Door& door);
// "Carrier Dropped..." on the local screen, the line marked local so that
// nothing more is sent, and the end of the call as one whose caller is gone
// (throws CarrierLoss, which closes the door). Does not return.
[[noreturn]] void CarrierLossExit(Door& door);
// Waits whole seconds, checking the carrier all the while.
void PauseSeconds(Door& door, float seconds);

// How long a caller whose terminal is too small has to read why.
inline constexpr float kSmallWindowNoticeSeconds = 3;

// The number of characters the caller has sent that wait to be read (0 in
// a local call), and the next key they make, or empty text when none is
// whole yet: one character, or character 0 and a scan code for a key that
// has none (the caller's key decoder tells which). CR LF and CR NUL from the
// caller are one Enter. What the line held before the door's first screen
// went out is dropped, unread.
int RemoteWaiting(Door& door);
std::string ReadRemoteChar(Door& door);
// One waiting character from the caller, or empty text at once.
std::string PeekRemoteKey(Door& door);

void SetDtr(Door& door, float on);
void SetFlowControl(Door& door, float on);
void SetRts(Door& door, float on);

}  // namespace kit
