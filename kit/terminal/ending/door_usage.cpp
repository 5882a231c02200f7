/*
 * Builds, as plain strings, what a door answers when asked about itself; nothing here prints or
 * needs an open door, so DoorMain can call it before there is a platform.
 */
#include "kit/terminal/ending/door_usage.h"

namespace kit {

std::string DoorUsage(const DoorAbout& about) {
    // ConfigLines goes in as it stands between two fixed parts, so it must end its own last line
    // or the keywords heading joins it.
    return "usage: " + about.Program + " CONFIG [KEYWORD...]\n" + about.Title +
           ", a BBS door. CONFIG is a text file, one item per line:\n"
           "  1 the drop file   2 board name   3, 4 sysop's first and last name\n" +
           about.ConfigLines +
           "keywords (any order and case):\n"
           "  LOCAL  DOORSYS PCB121 PCB122 RBBS WILDCAT DOOR32  LOCKED:rate  IRQ=n ADDR=&Hhex\n"
           "  PS2  NETWORK  STDIO  SOCKET=n  CONNECT=port|host:port|/path  DEVICE=path\n"
           "  RAW  UTF8  CONSOLE=dir  LOG=path (LOG= alone: no log)\n"
           "  TIMELEFT=MINUTES|SECONDS (DOOR32.SYS line 9)  DOORDROP (DOORDROP.INI, experimental)\n"
           "exit status: 0 the call ended, 1 an error during the call, 2 it did not start\n";
}

std::string DoorVersionText(const DoorAbout& about) {
    return about.Program + " (" + about.Title + ") " + about.Version + "\n";
}

}  // namespace kit
