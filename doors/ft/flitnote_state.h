#pragma once
// What the message door keeps for the whole session: its configuration, the
// caller, the counters and the texts it builds at start.

#include <cstdint>
#include <string>
#include <string_view>

namespace ft {

inline constexpr std::string_view kDoorName = "Flitnote";
inline constexpr std::string_view kDoorVersion = "2.0e";

struct FtState {
    // Configuration lines 5 to 11.
    std::string CallerInfoPath;  // empty: the drop file's caller
    std::string DataDir;         // without a trailing backslash
    std::string UserFilePath;
    bool AliasSwitch = false;  // line 8 begins with Y: users may be found by alias
    float SysopLevel = 0;
    bool PlainCopies = false;  // line 10 is YES: coloured .ans boxes plus plain .bbs copies
    bool ShowNotes = false;    // line 11 is Y: the caller first sees the notes waiting

    // The caller, from the caller information file.
    std::string CallerName;
    std::string CallerAlias;
    float CallerLevel = 0;
    int CallerNumber = 0;  // the board's number for the caller; 0 when not known

    // The counters: the date counting began and the count shown (on file at
    // start plus this session's deliveries, each also added to the file).
    std::string StartDate;
    std::int32_t MessageCount = 0;

    // Codes 32 to 255 but DEL and 155, what AllowedKeys returns to: the keys
    // that are text on every terminal.
    std::string PrintableKeys;
    std::string Banner;  // the title, a blank and the version
};

// A file of the door: the data directory, the system's separator and the name.
std::string DataFile(const FtState& state, std::string_view name);
// Callers at or above the sysop level get the Headline and the log.
bool IsSysop(const FtState& state);

}  // namespace ft
