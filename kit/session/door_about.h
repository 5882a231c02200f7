#pragma once
// What a door program says of itself to the kit: its command's name, title
// and version, where its data directory stands in its configuration, and
// its own configuration lines for --help.

#include <string>

namespace kit {

struct DoorAbout {
    std::string Program{};  // the command's name ("yl"), which also names its log
    std::string Title{};    // "Yarnloom"
    std::string Version{};  // "1.2b"
    // The configuration line that names the data directory, where the log
    // goes by default; 0 when the door has none.
    int DataDirLine = 0;
    // The program's configuration lines from line 5 on, one per line.
    std::string ConfigLines{};
};

}  // namespace kit
