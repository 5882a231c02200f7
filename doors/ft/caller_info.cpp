/*
 * Builds the caller's details from one of two sources, chosen by whether the configured path is
 * blank. With a path, the file is split into lines and a table of line numbers picks the fields;
 * without one, they come from the session the kit has already filled. Both ways pass the user
 * number through the same check, so 0 means none in either case.
 */
#include "doors/ft/caller_info.h"

#include <climits>
#include <cmath>
#include <vector>

#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/platform/os/files.h"
#include "kit/terminal/ending/close_door.h"

namespace ft {
namespace {

// Line 0: the file has none.
struct LineNumbers {
    std::size_t Name, Level, Alias, Number;
};

constexpr LineNumbers kDoorSys{10, 15, 36, 26};
constexpr LineNumbers kShortFile{2, 4, 19, 0};

std::string LineOf(const std::vector<std::string>& lines, std::size_t number) {
    // Numbers count from 1, so 0 must be turned away before the subtraction, which would wrap
    // around on an unsigned type.
    return number != 0 && number <= lines.size() ? lines[number - 1] : std::string();
}

// A number a board gives a user is a whole one from 1 up; anything else is none.
int UserNumber(double value) {
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. So 26 stays 26, while 26.5, 0 and -3 all give 0.
    return value >= 1 && value <= INT_MAX && value == std::floor(value) ? static_cast<int>(value)
                                                                        : 0;
}

}  // namespace

CallerDetails ReadCaller(kit::Door& door, const std::string& path) {
    return kit::TrimText(path).empty() ? DropFileCaller(door) : ReadCallerInfo(door, path);
}

CallerDetails ReadCallerInfo(kit::Door& door, const std::string& path) {
    const auto text = kit::ReadWholeFile(path);
    if (!text) kit::EndWithMessage(door, "Caller information file ( " + path + " ) not found!");
    const std::vector<std::string> lines = kit::SplitLines(*text);
    const LineNumbers at = kit::Contains(kit::UpperCase(path), "DOOR.SYS") ? kDoorSys : kShortFile;
    return {LineOf(lines, at.Name), LineOf(lines, at.Alias),
            static_cast<float>(kit::NumericValue(LineOf(lines, at.Level))),
            UserNumber(kit::NumericValue(LineOf(lines, at.Number)))};
}

CallerDetails DropFileCaller(const kit::Door& door) {
    const kit::DoorSession& s = door.Session;
    const std::string& alias = s.Caller.Alias.empty() ? s.UserName : s.Caller.Alias;
    return {s.UserName, alias, static_cast<float>(s.Caller.SecurityLevel),
            UserNumber(s.UserRecordNumber)};
}

}  // namespace ft
