#pragma once
// Start-up: the session, the door's configuration lines, the caller
// information file and the busy check, in that order.

#include <string>
#include <string_view>

#include "kit/session/door.h"

namespace yl {

inline constexpr const char* kTitle = "Yarnloom";
inline constexpr const char* kVersion = "1.2b";

// What the door knows of this call once it runs.
struct LoomSetup {
    // Caller line 2, exactly as the log gets it, or the drop file's caller
    // when configuration line 6 is empty.
    std::string CallerName;
    float CallerLevel = 0;
    float SysopLevel = 0;
    std::string StoryPath;
    std::string LogPath;
    std::string Banner;

    bool IsSysop() const { return CallerLevel >= SysopLevel; }
};

// Opens the session and claims the data directory; ends the session with a
// message naming the file when a configuration line or the caller
// information file is missing, before any busy file exists. An empty line 6
// names no file: the caller is then the drop file's.
LoomSetup StartYarnloom(kit::Door& door, std::string_view commandTail);

// The value of a level as the door reads it: a decimal number at the start
// of the text, 0 when there is none.
float LevelValue(const std::string& text);

}  // namespace yl
