#include "kit/session/caller_line.h"

#include <algorithm>

#include "kit/base/number_text.h"
#include "kit/base/screen_notice.h"
#include "kit/session/local_output.h"

namespace kit {
namespace {

// How long the start of a key sequence waits for the rest: a terminal sends
// a sequence at once, a caller pressing ESC and then a key does not.
constexpr std::int64_t kKeyRestWaitMs = 50;

// What the line holds before the first screen was typed before the door
// started (the Enter after the board's menu choice): nobody's answer. One
// look takes it; what comes after that look is typed at the first screen,
// however fast it keeps coming.
void DropTypeAhead(Door& door) {
    CallerLineState& line = door.CallerLine;
    const int port = PortNumber(door);
    door.Com.Pump();
    int waiting = 0;
    door.Com.ComRxCount(port, waiting);
    while (waiting > 0) {
        int status = 0;
        const std::string keys = door.Com.ComReceive(port, waiting, status);
        if (keys.empty()) break;
        line.Keys.Feed(keys);
        waiting -= static_cast<int>(keys.size());
    }
    line.Keys.Drop();
    line.KeyHeldSinceMs.reset();
}

// A caller whose terminal reported a window too small for the doors' screens
// (or whose drop file gives one) is told so once, before the first of them,
// with a moment to read it.
void TellSmallWindow(Door& door) {
    // The caller sees rows 1 to 24 of the local screen; the rows below are
    // the sysop's status lines.
    std::optional<WindowSize> window = door.Com.CallerWindow(PortNumber(door));
    if (!window) window = door.CallerLine.WindowInDropFile;
    if (!window || (window->Columns >= 80 && window->Rows >= 24)) return;
    QueueForCaller(door, ScreenNotice(window->Columns, window->Rows) + "\r\n");
    PauseSeconds(door, kSmallWindowNoticeSeconds);
}

void BeginCallerScreens(Door& door) {
    DropTypeAhead(door);
    door.CallerLine.FirstScreenSent = true;
    TellSmallWindow(door);
}

// True once the start of a key has waited long enough that nothing more of
// it is coming.
bool HeldKeyDue(Door& door) {
    const CallerLineState& line = door.CallerLine;
    return line.KeyHeldSinceMs && door.Os.Time().NowMs() - *line.KeyHeldSinceMs >= kKeyRestWaitMs;
}

// The start of a key that nothing has followed for a moment is all of it
// (a lone ESC); until then it is no key.
std::string SettleHeldKey(Door& door) {
    CallerLineState& line = door.CallerLine;
    if (!line.KeyHeldSinceMs) line.KeyHeldSinceMs = door.Os.Time().NowMs();
    if (!HeldKeyDue(door)) return {};
    line.KeyHeldSinceMs.reset();
    return line.Keys.Settle();
}

}  // namespace

int PortNumber(const Door& door) {
    return RoundToInt(door.Session.ComPort);
}

namespace {

bool TransmitRingFull(Door& door) {
    int sent = 0, waiting = 0;
    door.Com.ComTxCounts(PortNumber(door), sent, waiting);
    return waiting >= kComRingSize;
}

// WaitForEventOnly; `forRoom` when the door waits to queue more output,
// which the flush before the wait may already have made room for: the wait
// would then watch no line at all.
void Await(Door& door, std::int64_t deadlineMs, bool forRoom) {
    // Input taken in while the output is flushed came after the door last
    // looked (the caller may be answering that very output): it ends the
    // wait at once, as it would have had it come a moment later.
    const bool arrived = door.Com.Pump() > 0;
    door.Os.Sysop().Show(door.Screen.Image(), true);
    if (!arrived && (!forRoom || TransmitRingFull(door))) {
        // A local call, or one whose carrier is gone, watches no line.
        std::vector<LineWatch> watches;
        if (door.Session.BaudRate != 1) watches = door.Com.Watches();
        // Nothing on a descriptor tells when CTS rises again: while it holds
        // output back, look again after a tick.
        if (door.Com.OutputHeld()) {
            deadlineMs = std::min(deadlineMs, door.Os.Time().NowMs() + kComRetryMs);
        }
        // The start of a key waits for its rest only so long.
        if (door.CallerLine.KeyHeldSinceMs) {
            deadlineMs = std::min(deadlineMs, *door.CallerLine.KeyHeldSinceMs + kKeyRestWaitMs);
        }
        door.Os.Wait(deadlineMs, watches);
        door.Com.Pump();
    }
}

void WaitUntil(Door& door, std::int64_t deadlineMs, bool forRoom) {
    Await(door, deadlineMs, forRoom);
    if (CarrierPresent(door) == 0) CarrierLossExit(door);
}

}  // namespace

void WaitForEvent(Door& door, std::int64_t deadlineMs) {
    WaitUntil(door, deadlineMs, false);
}

void WaitForEventOnly(Door& door, std::int64_t deadlineMs) {
    Await(door, deadlineMs, false);
}

void SendRemote(Door& door, std::string_view text) {
    if (door.Session.BaudRate == 1) return;
    if (CarrierPresent(door) == 0) CarrierLossExit(door);
    door.Session.CarrierLost = 0;
    QueueForCaller(door, text);
}

void QueueForCaller(Door& door, std::string_view text) {
    if (!door.CallerLine.FirstScreenSent) BeginCallerScreens(door);
    const int port = PortNumber(door);
    for (;;) {
        std::size_t taken = 0;
        // A port that is not open takes nothing, now or later.
        if (door.Com.ComSendAvailable(port, text, taken) != kComOk) return;
        text.remove_prefix(taken);
        if (text.empty()) return;
        if (CarrierPresent(door) == 0) CarrierLossExit(door);
        WaitUntil(door, kNoDeadline, true);
    }
}

void DrainOutput(Door& door, int seconds) {
    if (door.Session.BaudRate == 1) return;
    const std::int64_t giveUp = door.Os.Time().NowMs() + seconds * 1000;
    for (;;) {
        door.Com.Pump();
        int sent = 0, waiting = 0;
        door.Com.ComTxCounts(PortNumber(door), sent, waiting);
        if (waiting == 0 || door.Os.Time().NowMs() >= giveUp) return;
        ComModemFlags flags{};
        door.Com.ComModemStatus(PortNumber(door), flags);
        if (flags[0] == 0 || door.Os.HangupRequested()) return;
        std::int64_t deadline = giveUp;
        if (door.Com.OutputHeld())
            deadline = std::min(deadline, door.Os.Time().NowMs() + kComRetryMs);
        door.Os.Wait(deadline, door.Com.Watches());
    }
}

int CarrierPresent(Door& door) {
    // A hang-up from the board ends a local call too.
    if (door.Os.HangupRequested() && !door.CallerLine.CarrierDropped) return 0;
    if (door.Session.BaudRate == 1) return 1;
    ComModemFlags flags{};
    door.Com.ComModemStatus(PortNumber(door), flags);
    return flags[0];
}

void CarrierLossExit(Door& door) {
    LocalColour(door, 12, 0);
    LocalPrint(door, "", 1);
    LocalPrint(door, "Carrier Dropped...", 1);
    door.Session.CarrierLost = 1;
    door.Session.BaudRate = 1;
    door.Session.PageMode = 0;  // no page pause waits for a caller who is gone
    door.CallerLine.CarrierDropped = true;
    throw CarrierLoss{};
}

void PauseSeconds(Door& door, float seconds) {
    Clock& clock = door.Os.Time();
    const std::int64_t end = clock.NowMs() + static_cast<std::int64_t>(seconds * 1000);
    for (;;) {
        if (CarrierPresent(door) == 0) CarrierLossExit(door);
        door.Session.CarrierLost = 0;
        if (clock.NowMs() >= end) return;
        WaitForEvent(door, end);
    }
}

int RemoteWaiting(Door& door) {
    if (door.Session.BaudRate == 1) return 0;
    if (CarrierPresent(door) == 0) CarrierLossExit(door);
    int count = 0;
    door.Session.CarrierLost = static_cast<float>(door.Com.ComRxCount(PortNumber(door), count));
    // Bytes taken in count until they wait for the rest of a key, and again
    // once that wait is over and they settle into a key (or nothing): no
    // loop over the count spins while they wait.
    const CallerLineState& line = door.CallerLine;
    const bool held = line.Keys.Holding() && (!line.KeyHeldSinceMs || HeldKeyDue(door));
    return count + (held ? 1 : 0);
}

std::string ReadRemoteChar(Door& door) {
    DoorSession& s = door.Session;
    if (s.BaudRate == 1) return {};
    if (CarrierPresent(door) == 0) CarrierLossExit(door);
    CallerLineState& line = door.CallerLine;
    if (!line.FirstScreenSent) DropTypeAhead(door);
    s.CarrierLost = 0;
    int count = 0;
    s.CarrierLost = static_cast<float>(door.Com.ComRxCount(PortNumber(door), count));
    // A key left over from the last read comes first (ESC and the key
    // after it). Bytes are taken one at a time until they make a key, so
    // that what follows stays in the receive ring.
    std::string key = line.Keys.Next();
    while (key.empty() && count-- > 0) {
        int status = 0;
        line.Keys.Feed(door.Com.ComReceive(PortNumber(door), 1, status));
        key = line.Keys.Next();
    }
    if (key.empty() && line.Keys.Holding()) key = SettleHeldKey(door);
    // What is held after a key is new: its wait has not begun.
    if (!key.empty() || !line.Keys.Holding()) line.KeyHeldSinceMs.reset();
    return CursorKeyAsCharacter(key, door.Settings.CallerCursorKeys);
}

std::string PeekRemoteKey(Door& door) {
    if (door.Session.BaudRate == 1) return {};
    return RemoteWaiting(door) > 0 ? ReadRemoteChar(door) : std::string();
}

namespace {

void ModemSwitch(Door& door, int (SerialDriver::*operation)(int, bool), float on) {
    if (door.Session.BaudRate == 1) return;
    (door.Com.*operation)(PortNumber(door), on == 1);
}

}  // namespace

void SetDtr(Door& door, float on) {
    ModemSwitch(door, &SerialDriver::ComSetDtr, on);
}
void SetFlowControl(Door& door, float on) {
    ModemSwitch(door, &SerialDriver::ComCtsFlow, on);
}
void SetRts(Door& door, float on) {
    ModemSwitch(door, &SerialDriver::ComSetRts, on);
}

}  // namespace kit
