#include "kit/terminal/sysop_keys.h"

#include "kit/session/caller_line.h"
#include "kit/session/status_line.h"
#include "kit/terminal/ending/close_door.h"
#include "kit/terminal/output.h"
#include "kit/terminal/screen_save.h"

namespace kit {
namespace {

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
void Toggle(float& flag) {
    if (flag == -1) {
        flag = 0;
    } else if (flag == 0) {
        flag = -1;
    }
}

[[noreturn]] void SendCallerBack(Door& door) {
    MorePrompt(door, 3);
    DoorPrint(door, "Sysop requested you return to " + door.Session.BoardName + "...", 1, 1, 12);
    door.Session.CarrierLost = 1;
    CloseDoor(door);
}

void ShellOut(Door& door, std::int64_t& inactivityDeadlineMs) {
    MorePrompt(door, 2);
    DoorPrint(door, "Sysop has exited to DOS, please wait...", 0, 1, 11);
    SaveScreen(door);
    // Both read the message before the port goes on hold and the shell
    // takes the terminal.
    DrainOutput(door, kMessageDrainSeconds);
    door.Com.ComSuspend(PortNumber(door), true);
    door.Os.Sysop().Show(door.Screen.Image(), true);
    door.Os.RunShell();
    door.Com.ComSuspend(PortNumber(door), false);
    RestoreScreen(door);
    MorePrompt(door, 2);
    DoorPrint(door, "Thank you for waiting!", 0, 1, 11);
    inactivityDeadlineMs =
        door.Os.Time().NowMs() + static_cast<std::int64_t>(door.Session.InactivitySeconds) * 1000;
}

}  // namespace

void SysopKey(Door& door, std::string_view key, std::int64_t& inactivityDeadlineMs) {
    DoorSession& s = door.Session;
    if (key.size() != 2 || key[0] != '\0') return;
    switch (key[1]) {
        case kF8:
            SendCallerBack(door);
        case kF3:
            Toggle(s.PrinterOn);
            break;
        case kF4:
            Toggle(s.PageBell);
            break;
        case kF7:
            Toggle(s.CallerAlarm);
            break;
        case kAltX:
            Toggle(s.SysopExitAfter);
            s.SysopNext = 0;
            break;
        case kAltN:
            Toggle(s.SysopNext);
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
