#pragma once
// The caller's side of the output: queueing text for the line with its
// carrier watch, the carrier-loss exit, a carrier-watching delay, the modem
// line switches, and the one wait that every loop of the kit blocks in.

#include <cstdint>
#include <string_view>

#include "kit/session/door.h"

namespace kit {

// The serial port number handed to the driver.
int PortNumber(const Door& door);

// Paints the console, then blocks until input arrives on either side, the
// line can take more output, or the clock reaches the deadline.
void WaitForEvent(Door& door, std::int64_t deadlineMs);

// Queues the text for the caller (nothing in a local call), watching the
// carrier: a lost carrier runs the carrier-loss exit.
void SendRemote(Door& door, std::string_view text);
// Queues the text whole, waiting for room in the transmit ring as long as
// the carrier holds; output is never dropped.
void QueueForCaller(Door& door, std::string_view text);
// Waits until everything queued has left for the caller, for as long as
// the carrier holds and at most `seconds`; ends nothing itself.
void DrainOutput(Door& door, int seconds);
// 1 while the caller is there (always in a local call), else 0.
int CarrierPresent(Door& door);
// "Carrier Dropped..." on the local screen, then CloseDoor with the line
// marked local so that nothing more is sent. Does not return.
[[noreturn]] void CarrierLossExit(Door& door);
// Waits whole seconds, checking the carrier all the while.
void PauseSeconds(Door& door, float seconds);

void SetDtr(Door& door, float on);
void SetFlowControl(Door& door, float on);
void SetRts(Door& door, float on);

}  // namespace kit
