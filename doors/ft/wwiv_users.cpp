/*
 * Recognises and reads the two WWIV user files into a UserBase. Both names.lst functions take
 * entries apart through ListedUser, so they agree on what a damaged entry is. The user.lst reader
 * runs the names.lst reader first and uses its numbers as a filter, while the names themselves
 * come from user.lst. What is skipped is reported in Notes and does not stop the reading.
 */
#include "doors/ft/wwiv_users.h"

#include <algorithm>
#include <set>

#include "doors/ft/user_fields.h"

namespace ft {
namespace {

constexpr std::size_t kRecord = 1024, kNameWidth = 31;
constexpr std::size_t kLastOn = 174, kFirstOn = 183;
constexpr std::size_t kEntry = 33;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// MM/DD/YY and its NUL.
bool IsDate(std::string_view field) {
    static constexpr std::string_view kForm = "99/99/99";
    // The field must hold at least 9 characters, since nothing here checks its length. A 9 in the
    // form stands for any digit, so 99/99/99 passes as well as 01/31/24.
    for (std::size_t i = 0; i < kForm.size(); ++i) {
        if (kForm[i] == '9' ? !IsDigit(field[i]) : field[i] != kForm[i]) return false;
    }
    return field[kForm.size()] == '\0';
}

// The user an entry of names.lst names; nothing for a damaged entry.
std::optional<BoardUser> ListedUser(std::string_view entry) {
    // The entry must be a whole 33 bytes, as the number is read from bytes 31 and 32. Number 0 is
    // refused because record 0 belongs to no user.
    const std::string_view field = entry.substr(0, kNameWidth);
    const std::optional<std::string> name = FieldText(field);
    const int number = static_cast<int>(LittleEndian(entry, kNameWidth, 2));
    if (field.find('\0') == std::string_view::npos || !name || name->empty() || number == 0)
        return std::nullopt;
    return BoardUser{number, *name, ""};
}

}  // namespace

bool IsWwivUserLst(std::string_view bytes) {
    // Record 1 is the first with a user in it, so 2048 bytes are the least that can be judged. Its
    // last-on date then starts at byte 1024 + 174 = 1198.
    if (bytes.size() < 2 * kRecord) return false;
    const std::string_view first = bytes.substr(kRecord, kRecord);
    return IsDate(first.substr(kLastOn)) && IsDate(first.substr(kFirstOn));
}

UserBase ReadWwivUserLst(std::string_view bytes, const std::optional<std::string>& names) {
    UserBase base;
    std::set<int> listed;
    if (names) {
        UserBase list = ReadWwivNamesLst(*names);
        for (const BoardUser& user : list.Users)
            listed.insert(user.Number);
        for (const std::string& note : list.Notes)
            base.Notes.push_back(std::string(kWwivNamesName) + ": " + note);
    } else {
        base.Notes.push_back(std::string(kWwivNamesName) +
                             " is not beside it, so deleted users cannot be told");
    }
    // Whole records only: 3000 bytes give 3000 / 1024 = 2, so record 1 is read and the last 952
    // bytes are left to SkipCutRecord.
    for (std::size_t i = 1; i < bytes.size() / kRecord; ++i) {
        const int number = static_cast<int>(i);
        const std::string_view field = bytes.substr(i * kRecord, kNameWidth);
        if (field.find('\0') == std::string_view::npos) {
            SkipEntry(base, "record", number, "has no end to its name");
            continue;
        }
        const std::optional<std::string> name = FieldText(field);
        if (!name) {
            SkipEntry(base, "record", number, "holds control characters in its name");
        } else if (!name->empty() && (!names || listed.contains(number))) {
            base.Users.push_back({number, *name, ""});
        }
    }
    SkipCutRecord(base, bytes.size(), kRecord);
    return base;
}

bool IsWwivNamesLst(std::string_view bytes) {
    if (bytes.empty() || bytes.size() % kEntry != 0) return false;
    for (std::size_t at = 0; at < bytes.size(); at += kEntry) {
        // One damaged entry is enough to refuse the file here, whereas ReadWwivNamesLst skips it
        // and keeps the rest.
        if (!ListedUser(bytes.substr(at, kEntry))) return false;
    }
    return true;
}

UserBase ReadWwivNamesLst(std::string_view bytes) {
    UserBase base;
    for (std::size_t i = 0; i < bytes.size() / kEntry; ++i) {
        std::optional<BoardUser> user = ListedUser(bytes.substr(i * kEntry, kEntry));
        if (user) {
            base.Users.push_back(std::move(*user));
        } else {
            SkipEntry(base, "entry", static_cast<int>(i + 1), "is damaged");
        }
    }
    SkipCutRecord(base, bytes.size(), kEntry);
    // The file is in name order; sorting by number gives the same order as reading user.lst.
    std::sort(base.Users.begin(), base.Users.end(),
              [](const BoardUser& a, const BoardUser& b) { return a.Number < b.Number; });
    return base;
}

}  // namespace ft
