/*
 * Acts on the sysop's local function keys while a call is running. SysopKey sorts the key by its
 * scan code: the switches go through Toggle and end with a redrawn status line, F8 ends the call
 * through CloseDoor, and F5 holds the line while the sysop uses the shell. The inactivity deadline
 * belongs to the caller's running input and is changed by the shell path alone.
 */
#include "kit/terminal/sysop_keys.h"

#include "kit/session/caller_line.h"
#include "kit/session/door_log.h"
#include "kit/session/status_line.h"
#include "kit/terminal/ending/close_door.h"
#include "kit/terminal/output.h"
#include "kit/terminal/screen_save.h"

namespace kit {
namespace {

// The values are matched against the second character of an extended key, so F3 arrives as
// character 0 followed by 61.
enum ScanCode : char {
    kF3 = 61,
    kF4 = 62,
    kF5 = 63,
    kF7 = 65,
    kF8 = 66,
    kAltX = 45,
    kAltN = 49,
};

// Longest wait for the shell's message to leave on a slow line.
constexpr int kMessageDrainSeconds = 10;

// Only the BBS's own values toggle: -1 and 0; anything else is left alone.
void Toggle(Door& door, float& flag, std::string_view name) {
    if (flag == -1) {
        flag = 0;
    } else if (flag == 0) {
        flag = -1;
    } else {
        // Leaving here also skips the log line, since nothing was switched.
        return;
    }
    LogEvent(door, "sysop toggled " + std::string(name) + (flag == -1 ? " on" : " off"));
}

// SysopKey relies on this never returning: its F8 case has no break and would otherwise run on
// into the printer toggle.
[[noreturn]] void SendCallerBack(Door& door) {
    MorePrompt(door, 3);
    DoorPrint(door, "Sysop requested you return to " + door.Session.BoardName + "...", 1, 1, 12);
    door.Session.CarrierLost = 1;
    // The ending and the log line must be set down before CloseDoor, as nothing after that call
    // runs.
    door.Ending = CallEnding::SysopSentBack;
    LogEvent(door, "sysop sent the caller back (F8)");
    CloseDoor(door);
}

void ShellOut(Door& door, std::int64_t& inactivityDeadlineMs) {
    MorePrompt(door, 2);
    DoorPrint(door, "Sysop has exited to DOS, please wait...", 0, 1, 11);
    // Saved after the message is printed, so the wait notice is part of the screen that comes
    // back.
    SaveScreen(door);
    // Both read the message before the port goes on hold and the shell
    // takes the terminal.
    DrainOutput(door, kMessageDrainSeconds);
    // The line is watched through the shell for its hang-up, though on hold.
    const std::vector<LineWatch> line =
        door.Session.BaudRate != 1 ? door.Com.Watches() : std::vector<LineWatch>{};
    door.Com.ComSuspend(PortNumber(door), true);
    door.Os.Sysop().Show(door.Screen.Image(), true);
    LogEvent(door, "sysop shell started");
    door.Os.RunShell(line);
    LogEvent(door, "sysop shell ended");
    // The port must be released before the thank-you line is printed, or that line would go to a
    // port still on hold.
    door.Com.ComSuspend(PortNumber(door), false);
    RestoreScreen(door);
    MorePrompt(door, 2);
    DoorPrint(door, "Thank you for waiting!", 0, 1, 11);
    // Time spent in the shell must not count as the caller's silence, so the full allowance starts
    // again: 300 seconds puts the deadline 300000 ms from now.
    inactivityDeadlineMs =
        door.Os.Time().NowMs() + static_cast<std::int64_t>(door.Session.InactivitySeconds) * 1000;
}

}  // namespace

void SysopKey(Door& door, std::string_view key, std::int64_t& inactivityDeadlineMs) {
    DoorSession& s = door.Session;
    // Ordinary characters are one long or do not start with character 0, and are ignored here.
    if (key.size() != 2 || key[0] != '\0') return;
    switch (key[1]) {
        case kF8:
            SendCallerBack(door);
        case kF3:
            Toggle(door, s.PrinterOn, "printer");
            break;
        case kF4:
            Toggle(door, s.PageBell, "page bell");
            break;
        case kF7:
            Toggle(door, s.CallerAlarm, "caller alarm");
            break;
        case kAltX:
            Toggle(door, s.SysopExitAfter, "sysop exit after the call");
            // Exit after the call and sysop next exclude each other, so switching either one, even
            // off, clears the other.
            s.SysopNext = 0;
            break;
        case kAltN:
            Toggle(door, s.SysopNext, "sysop next");
            s.SysopExitAfter = 0;
            break;
        case kF5:
            ShellOut(door, inactivityDeadlineMs);
            return;
        default:
            return;
    }
    DrawStatusLine(door);
}

}  // namespace kit
