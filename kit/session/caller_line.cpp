#include "kit/session/caller_line.h"

#include <algorithm>

#include "kit/base/number_text.h"
#include "kit/session/local_output.h"

namespace kit {

int PortNumber(const Door& door) {
    return RoundToInt(door.Session.ComPort);
}

void WaitForEvent(Door& door, std::int64_t deadlineMs) {
    // Input taken in while the output is flushed came after the door last
    // looked (the caller may be answering that very output): it ends the
    // wait at once, as it would have had it come a moment later.
    const bool arrived = door.Com.Pump() > 0;
    door.Os.Sysop().Show(door.Screen.Image(), true);
    if (!arrived) {
        // A local call, or one whose carrier is gone, watches no line.
        std::vector<LineWatch> watches;
        if (door.Session.BaudRate != 1) watches = door.Com.Watches();
        // Nothing on a descriptor tells when CTS rises again: while it holds
        // output back, look again after a tick.
        if (door.Com.OutputHeld()) {
            deadlineMs = std::min(deadlineMs, door.Os.Time().NowMs() + kComRetryMs);
        }
        door.Os.Wait(deadlineMs, watches);
        door.Com.Pump();
    }
    if (CarrierPresent(door) == 0) CarrierLossExit(door);
}

void SendRemote(Door& door, std::string_view text) {
    if (door.Session.BaudRate == 1) return;
    if (CarrierPresent(door) == 0) CarrierLossExit(door);
    door.Session.CarrierLost = 0;
    QueueForCaller(door, text);
}

void QueueForCaller(Door& door, std::string_view text) {
    const int port = PortNumber(door);
    while (!text.empty()) {
        const std::string_view chunk = text.substr(0, kComRingSize);
        for (;;) {
            int sent = 0, waiting = 0;
            door.Com.ComTxCounts(port, sent, waiting);
            if (waiting + static_cast<int>(chunk.size()) <= kComRingSize) break;
            if (CarrierPresent(door) == 0) CarrierLossExit(door);
            WaitForEvent(door, kNoDeadline);
        }
        door.Com.ComSend(port, chunk);
        text.remove_prefix(chunk.size());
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
    return count;
}

std::string ReadRemoteChar(Door& door) {
    DoorSession& s = door.Session;
    if (s.BaudRate == 1) return {};
    if (CarrierPresent(door) == 0) CarrierLossExit(door);
    s.CarrierLost = 0;
    int count = 0;
    s.CarrierLost = static_cast<float>(door.Com.ComRxCount(PortNumber(door), count));
    // CR LF and CR NUL from the caller are one Enter: the second character
    // is passed over and the next one, if any, taken instead.
    while (count-- > 0) {
        int status = 0;
        std::string c = door.Com.ComReceive(PortNumber(door), 1, status);
        const bool followsCr = door.CallerLine.SentCr;
        door.CallerLine.SentCr = c == "\r";
        if (followsCr && (c == "\n" || c == std::string(1, '\0'))) continue;
        return c;
    }
    return {};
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
