/*
 * Puts a door session on a fake platform into a known state, then reads back what the caller's
 * line and the local screen hold. The constructor fills in the board and door names; StartLocal()
 * or StartRemote() then adds the call itself.
 */
#include "tests/support/test_door.h"

#include "kit/session/open_door.h"
#include "kit/session/session_time.h"
#include "kit/terminal/ending/run_door.h"

namespace kit::testing {

TestDoor::TestDoor() {
    DefineLocalWindows(door);
    // Comes before the assignments below, so the test's own values are the ones that last.
    SetSessionDefaults(door);
    s.BoardName = "Test Board";
    s.SysopFirstName = "Sam";
    s.SysopLastName = "Sysop";
    s.SysopName = "Sam Sysop";
    s.DoorName = "Testdoor";
    s.DoorVersion = "1.0";
    s.DropFileKind = "LOCAL";
    s.NetworkMode = 1;
}

void TestDoor::StartLocal(float graphics) {
    s.BaudRate = 1;
    s.ComPort = 0;
    s.UserName = "JOHN SMITH";
    s.UserFirstName = "JOHN";
    s.GraphicsMode = graphics;
    s.DataBits = 8;
    s.NodeNumber = 1;
    s.MinutesAllowed = 500;
    s.ForeColour = 7;
    StartSessionClock(door);
}

void TestDoor::StartRemote(float graphics) {
    // The remote call keeps the local call's user, node, data bits and colour, and overrides the
    // rest. The clock is started again because MinutesAllowed drops from 500 to 60.
    StartLocal(graphics);
    s.DropFileKind = "DOORSYS";
    s.BaudRate = 38400;
    s.ComPort = 1;
    s.ComPortName = "COM1:";
    s.MinutesAllowed = 60;
    StartSessionClock(door);
    door.Com.ComOpen(1, -384, 0, 1, 8);
    door.Com.ComCtsFlow(1, true);
    // A call under way: what the caller types now answers the door.
    door.CallerLine.FirstScreenSent = true;
}

std::string TestDoor::TakeReceived() {
    door.Com.Pump();
    std::string bytes;
    // The swap leaves the line's buffer empty, so the next call returns newer bytes alone.
    bytes.swap(Caller().received);
    return bytes;
}

std::string TestDoor::Row(int row) const {
    std::string text;
    for (int column = 0; column < kScreenColumns; ++column) {
        text += static_cast<char>(door.Screen.Image().At(row - 1, column).Character);
    }
    // On a blank row find_last_not_of() gives npos, and npos + 1 wraps to 0, which yields an empty
    // string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

int TestDoor::Attribute(int row, int column) const {
    return door.Screen.Image().At(row - 1, column - 1).Attribute;
}

char TestDoor::Character(int row, int column) const {
    return static_cast<char>(door.Screen.Image().At(row - 1, column - 1).Character);
}

std::optional<int> TestDoor::Run(const std::function<void()>& body) {
    return RunUntilEnd(door, body);
}

}  // namespace kit::testing
