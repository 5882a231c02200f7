// DOOR32.SYS: 11 lines, the caller's line given as a comm type and a handle.
// The board takes nothing back from it.

#include <cmath>
#include <cstdint>
#include <string>

#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/platform/line/chosen_line.h"
#include "kit/session/board_quirks.h"
#include "kit/session/door_log.h"
#include "kit/session/drop_kinds.h"
#include "kit/session/drop_lines.h"
#include "kit/session/open_com_port.h"
#include "kit/session/session_time.h"

namespace kit {
namespace {

// Line 1: 0 a local call, 1 a serial port, 2 a telnet socket.
constexpr int kLocal = 0, kSerial = 1, kTelnet = 2;

// Some boards (WWIV) write comm type 0 for a telnet caller and still hand
// the caller's socket over on line 2: a local call would leave the caller
// talking to nobody.
bool HandsOverSocket(std::int32_t commType, std::int32_t handle) {
    return commType == kTelnet || (commType == kLocal && IsOpenSocket(handle));
}

// Line 10: 0 ASCII, 1 ANSI, 2 AVATAR, 3 RIP, 4 the most the terminal has.
float GraphicsOfEmulation(double emulation) {
    if (emulation == 1 || emulation == 4) return 1;
    if (emulation == 2) return 2;
    return 0;
}

// Line 9 in seconds when the keyword says so, or the board named on line 4
// is known to write seconds there.
bool TimeInSeconds(TimeLeftUnit unit, std::string_view software) {
    if (unit == TimeLeftUnit::AsTheBoardWrites) return BoardQuirksOf(software).Door32TimeInSeconds;
    return unit == TimeLeftUnit::Seconds;
}

}  // namespace

void ReadDoor32(Door& door, LineRequest& line) {
    DoorSession& s = door.Session;
    CallerInfo& c = s.Caller;
    const DropLines file(BeginReading(door, DropForm::Text));

    const std::int32_t commType = file.Int32(1);
    const std::int32_t handle = file.Int32(2);
    const std::int32_t rate = file.Int32(3);
    s.UserRecordNumber = file.Single(5);
    s.UserName = file.Item(6);
    c.Alias = TrimText(file.Whole(7));
    c.SecurityLevel = file.Int32(8);
    s.MinutesAllowed = file.Single(9);
    if (TimeInSeconds(door.Settings.Door32TimeLeft, file.Whole(4))) {
        // Whole minutes: the door never outstays what the board gave.
        s.MinutesAllowed = static_cast<float>(std::floor(file.Number(9) / 60));
        LogEvent(door, "DOOR32.SYS line 9 taken as seconds: " + TrimText(file.Whole(9)) +
                           " seconds left, whole minutes " +
                           std::to_string(RoundToInt(s.MinutesAllowed)));
    }
    s.GraphicsMode = GraphicsOfEmulation(file.Number(10));
    s.NodeNumber = file.Single(11);

    s.UserFirstName = FirstWord(s.UserName);
    // A line keyword wins over the comm type and the handle; the call is
    // then remote on the keyword's line.
    if (!line.ByKeyword && HandsOverSocket(commType, handle)) {
        line.Choice.Line = LineChoice::Kind::Socket;
        line.Choice.SocketFd = handle;
        s.BaudRate = rate;
        s.ComPort = 1;
        if (commType == kLocal)
            LogEvent(door, "DOOR32.SYS says local but hands over socket " + std::to_string(handle) +
                               ": taken as the caller's line");
    } else if (!line.ByKeyword && commType == kSerial) {
        s.BaudRate = rate;
        s.ComPort = static_cast<float>(handle);
    } else {
        s.BaudRate = 1;
        s.ComPort = 0;
    }

    OpenCallersLine(door, line, rate);

    StartSessionClock(door);

    EndReading(door);
}

}  // namespace kit
