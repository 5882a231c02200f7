#include "doors/ft/caller_info.h"

#include <string_view>
#include <vector>

#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/platform/os/files.h"
#include "kit/terminal/ending/close_door.h"

namespace ft {
namespace {

struct LineNumbers {
    std::size_t Name, Level, Alias;
};

constexpr LineNumbers kDoorSys{10, 15, 36};
constexpr LineNumbers kShortFile{2, 4, 19};

// The drop files that carry the caller's alias, by the kit's kind names.
struct AliasLine {
    std::string_view Kind;
    std::size_t Line;
};
constexpr AliasLine kAliasLines[] = {{"DOORSYS", 36}, {"DOOR32", 7}};

std::string LineOf(const std::vector<std::string>& lines, std::size_t number) {
    return number <= lines.size() ? lines[number - 1] : std::string();
}

std::string DropFileAlias(const kit::DoorSession& s) {
    for (const AliasLine& alias : kAliasLines) {
        if (alias.Kind != s.DropFileKind) continue;
        const auto text = kit::ReadWholeFile(s.DropFilePath);
        return text ? kit::TrimText(LineOf(kit::SplitLines(*text), alias.Line)) : std::string();
    }
    return {};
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
            static_cast<float>(kit::NumericValue(LineOf(lines, at.Level)))};
}

CallerDetails DropFileCaller(const kit::Door& door) {
    const kit::DoorSession& s = door.Session;
    std::string alias = DropFileAlias(s);
    if (alias.empty()) alias = s.UserName;
    return {s.UserName, alias, static_cast<float>(s.Caller.SecurityLevel)};
}

}  // namespace ft
