/*
 * Switches a key-reading call into sysop chat and back. StartChat parks the input line, allowed
 * keys, echo mask and maximum in Chat; EndChat restores them and credits the time spent. A second
 * StartChat before EndChat would overwrite the parked values with the chat's own.
 */
#include "kit/terminal/chat.h"

#include "kit/session/door_log.h"
#include "kit/session/session_time.h"
#include "kit/terminal/colour.h"
#include "kit/terminal/output.h"

namespace kit {

void StartChat(Door& door, Chat& chat, int& maximum) {
    DoorSession& s = door.Session;
    MorePrompt(door, 3);
    DoorPrint(door, "Sysop started chat at " + ClockHourMinute(door), 0, 1, 15);
    MorePrompt(door, 1);
    const std::string greeting = "Hello, " + s.UserName + ". This is " + s.SysopName + ". ";
    DoorPrint(door, greeting, 0, 0, 10);

    chat.SavedInputLine = s.InputLine;
    // The greeting is already on the row, so it counts as typed text and ChatWrap's columns match
    // the screen.
    s.InputLine = greeting;
    chat.SavedMaximum = maximum;
    maximum = 0;
    chat.SavedAllowedKeys = s.AllowedKeys;
    s.AllowedKeys = s.AllKeys;
    chat.SavedEchoMask = s.EchoMask;
    s.EchoMask.clear();

    chat.On = true;
    LogEvent(door, "sysop chat started");
    chat.StartSeconds = static_cast<float>(SecondsSinceMidnight(door.Os.Time()));
}

void EndChat(Door& door, Chat& chat, int& maximum) {
    DoorSession& s = door.Session;
    chat.On = false;
    LogEvent(door, "sysop chat ended");
    MorePrompt(door, 3);
    DoorPrint(door, "Sysop ended chat at " + ClockHourMinute(door), 0, 1, 15);
    s.InputLine.clear();
    MorePrompt(door, 2);

    s.AllowedKeys = chat.SavedAllowedKeys;
    s.EchoMask = chat.SavedEchoMask;
    maximum = chat.SavedMaximum;
    CreditElapsed(door, chat.StartSeconds);
    // Restored last, because the closing messages work with an emptied line.
    s.InputLine = chat.SavedInputLine;
}

void ChatWrap(Door& door) {
    DoorSession& s = door.Session;
    const std::size_t blank = s.InputLine.rfind(' ');
    if (blank == std::string::npos) {
        s.InputLine.clear();
        return;
    }
    // With "hello wor" the blank is at index 5: the row is erased to column 6 and "wor" is printed
    // again on the next.
    EraseToColumn(door, static_cast<float>(blank + 1));
    MorePrompt(door, 1);
    s.InputLine = s.InputLine.substr(blank + 1);
    DoorPrint(door, s.InputLine, 0, 0, kNoColourChange);
}

}  // namespace kit
