/*
 * Sets up a session that has no caller's line: fixed values fill the session, and the name and
 * graphics choice are typed at the sysop's keyboard. The terminal check comes before the first
 * prompt because the line reader waits for keys without a deadline.
 */
#include "kit/session/local_logon.h"

#include "kit/base/text.h"
#include "kit/platform/platform.h"
#include "kit/session/caller_line.h"
#include "kit/session/local_output.h"
#include "kit/session/session_time.h"
#include "kit/session/startup_failure.h"

namespace kit {

std::string ReadLocalLine(Door& door) {
    std::string line;
    for (;;) {
        const std::string key = door.Os.Sysop().ReadKey();
        if (key.empty()) {
            WaitForEvent(door, kNoDeadline);
            continue;
        }
        const char c = key[0];
        if (key.size() == 2 && c == '\0') continue;  // function keys mean nothing here
        if (c == '\r') {
            LocalPrint(door, "", 1);
            return line;
        }
        if (c == '\b') {
            // On an empty line the backspace is ignored, so it cannot rub out the prompt printed
            // before it.
            if (!line.empty()) {
                line.pop_back();
                LocalPrint(door, "\b \b");
            }
            continue;
        }
        // The cast keeps characters 128 to 255, which would be negative and dropped where char is
        // signed.
        if (static_cast<unsigned char>(c) < 32) continue;
        line += c;
        LocalPrint(door, key);
    }
}

void RequireSysopTerminal(Door& door) {
    if (door.Os.Sysop().HasTerminal()) return;
    StartupFailure(door, {{"A local call needs the sysop's terminal; give STDIO, SOCKET= or "
                           "CONNECT= for a caller's line.",
                           12}});
}

void LocalLogon(Door& door) {
    DoorSession& s = door.Session;
    CallerInfo& c = s.Caller;

    s.DataBits = 8;
    s.SysopName = s.SysopFirstName + " " + s.SysopLastName;
    // Rate 1 marks the call as local: OpenCallersLine opens no port for it unless a line was
    // chosen.
    s.BaudRate = 1;

    c.Password = door.Settings.LocalLogonPassword;
    c.MessageMark = 0;
    c.ByteLimit = 999;
    c.CallInfoNumber9 = 0;
    s.UserRecordNumber = 0;

    RequireSysopTerminal(door);
    door.Screen.ScrClear(1);
    LocalColour(door, 14, 0);
    LocalPrint(door, "Please enter your full complete name? ");
    s.UserName = UpperCase(ReadLocalLine(door));
    s.UserFirstName = FirstWord(s.UserName);

    LocalColour(door, 10, 0);
    LocalPrint(door, "Do you want ANSI graphics (Y/N)? ");
    const std::string answer = UpperCase(ReadLocalLine(door));
    s.GraphicsMode = !answer.empty() && answer[0] == 'Y' ? 1 : 0;

    // Must be set before StartSessionClock, which adds it to the current minute: at 10:00 the
    // deadline becomes 600 + 500 = 1100.
    s.MinutesAllowed = 500;
    s.ComPort = 0;
    StartSessionClock(door);

    s.PageBell = -1;
    s.CallerAlarm = -1;
    s.ScreenDisplay = 0;
    s.PrinterOn = 0;
    s.NodeNumber = 1;
    c.ConferenceNumber = 0;

    s.RemoteOnly = 0;
    s.ForeColour = 7;
}

}  // namespace kit
