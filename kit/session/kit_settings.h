#pragma once
// Settings of the kit that a door may change before OpenDoor.

#include <string>

namespace kit {

// How DOOR32.SYS line 9 gives the caller's time: as the board that wrote
// the file is known to write it (line 4 names it; see BoardQuirksOf), or
// in minutes or seconds whatever the board.
enum class TimeLeftUnit { AsTheBoardWrites, Minutes, Seconds };

struct KitSettings {
    // The password the local log-on gives its caller; nothing checks it in a
    // local session, but drop-file writers pass it on.
    std::string LocalLogonPassword = "LOCALCALL";
    // The characters the caller's cursor keys give, for Up, Down, Left and
    // Right, when the door's own keys stand for the directions; when empty
    // they come as character 0 and the scan code, as local cursor keys do.
    std::string CallerCursorKeys;
    // The keywords TIMELEFT=MINUTES and TIMELEFT=SECONDS set it.
    TimeLeftUnit Door32TimeLeft = TimeLeftUnit::AsTheBoardWrites;
};

}  // namespace kit
