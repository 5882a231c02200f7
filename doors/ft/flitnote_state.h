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
    // Configuration lines 5 to 10.
    std::string CallerInfoPath;
    std::string DataDir;  // without a trailing backslash
    std::string UserFilePath;
    bool AliasSwitch = false;  // line 8 begins with Y: users may be found by alias
    float SysopLevel = 0;
    bool PlainCopies = false;  // line 10 is YES: coloured .ans boxes plus plain .bbs copies

    // The caller, from the caller information file.
    std::string CallerName;
    std::string CallerAlias;
    float CallerLevel = 0;

    // The counters: the date counting began, the count shown (on file at
    // start plus this session's), and this session's deliveries alone, which
    // are added to the file when the caller leaves.
    std::string StartDate;
    std::int32_t MessageCount = 0;
    std::int32_t Delivered = 0;

    std::string PrintableKeys;  // codes 32 to 255, what AllowedKeys returns to
    std::string Banner;         // the title, a blank and the version
};

// A file of the door: the data directory, a backslash and the name.
std::string DataFile(const FtState& state, std::string_view name);
// Callers at or above the sysop level get the Headline and the log.
bool IsSysop(const FtState& state);
// One Flitnote copy or Headline item delivered.
void CountDelivery(FtState& state);

}  // namespace ft
