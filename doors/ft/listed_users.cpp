#include "doors/ft/listed_users.h"

#include <algorithm>
#include <optional>

#include "doors/ft/user_fields.h"
#include "kit/base/text.h"

namespace ft {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::optional<BoardUser> ListedUser(std::string_view line) {
    const std::vector<std::string_view> fields = SplitFields(line, '\t');
    if (fields.size() < 2 || fields.size() > 3) return std::nullopt;
    const std::optional<int> number = ParseUserNumber(kit::TrimText(fields[0]));
    if (!number) return std::nullopt;
    BoardUser user{*number, kit::TrimText(fields[1]),
                   fields.size() == 3 ? kit::TrimText(fields[2]) : std::string()};
    if (user.Name.empty() || !IsNameText(user.Name) || !IsNameText(user.Alias)) return std::nullopt;
    return user;
}

// The lines with their numbers, a byte-order mark and the CR of CR LF taken off.
template <typename Each>
void ForEachLine(std::string_view bytes, Each each) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    int number = 0;
    for (std::string_view line : SplitFields(bytes, '\n')) {
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (kit::TrimText(line).empty()) continue;
        if (!each(line, number)) return;
    }
}

}  // namespace

bool IsUserList(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) return false;
    bool fits = false;
    ForEachLine(bytes, [&](std::string_view line, int) {
        fits = ListedUser(line).has_value();
        return false;
    });
    return fits;
}

UserBase ReadUserList(std::string_view bytes) {
    UserBase base;
    ForEachLine(bytes, [&](std::string_view line, int number) {
        if (std::optional<BoardUser> user = ListedUser(line)) {
            base.Users.push_back(std::move(*user));
        } else {
            SkipEntry(base, "line", number, "is not a number, a TAB and a name");
        }
        return true;
    });
    std::stable_sort(base.Users.begin(), base.Users.end(),
                     [](const BoardUser& a, const BoardUser& b) { return a.Number < b.Number; });
    return base;
}

}  // namespace ft
