#pragma once
// What the sysop's status rows were last drawn from and what they then
// showed. The kit redraws them before every text it prints; while nothing
// they show has changed and the rows still hold that drawing, a redraw would
// change nothing, and is left out.

#include <array>
#include <cstdint>
#include <string>

#include "kit/platform/console/screen_image.h"

namespace kit {

struct StatusMemo {
    bool Drawn = false;
    // The session fields the rows show, and the clock's minute.
    std::int32_t BaudRate = 0;
    float NodeNumber = 0, NetworkMode = 0, PrinterOn = 0, PageBell = 0, CallerAlarm = 0,
          GraphicsMode = 0, MinutesLeft = 0, SysopExitAfter = 0, SysopNext = 0;
    std::string UserName, DoorName, DoorVersion, LogonTime;
    std::int64_t Minute = 0;
    // Rows 24 and 25, and where the drawing left window 2's cursor.
    std::array<ScreenCell, 2 * kScreenColumns> Rows{};
    int Row = 0, Column = 0;
};

}  // namespace kit
