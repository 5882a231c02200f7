/*
 * Recognises and reads two user files made of fixed-size entries, one with full records and one
 * with aliases alone. In both, a user's number comes from the entry's place, so an entry passed
 * over does not shift the numbers after it. A damaged entry becomes a note in the returned base
 * and reading goes on; a tail too short for an entry is noted last.
 */
#include "doors/ft/synchronet_users.h"

#include <cstdint>
#include <optional>

#include "doors/ft/user_fields.h"
#include "kit/base/text.h"

namespace ft {
namespace {

constexpr std::size_t kTabRecord = 1000;
constexpr std::size_t kAliasField = 1, kNameField = 2, kSettingsField = 16;  // from 0
constexpr std::uint32_t kDeleted = 1u << 0, kInactive = 1u << 6;

constexpr std::size_t kNameEntry = 27, kNameWidth = 25;
constexpr char kPad = '\x03';

// What is wrong with the record at `number`, or empty; `user` is filled
// when it is a user who can be found.
std::string ReadTabRecord(std::string_view record, int number, std::optional<BoardUser>& user) {
    // The record must not be empty here; the caller cuts exactly kTabRecord bytes.
    if (record.back() != '\n') return "is not ended by a line feed";
    const std::vector<std::string_view> fields =
        SplitFields(record.substr(0, record.size() - 1), '\t');
    // SplitFields returns at least one field, so the first is there to read. Text that is no
    // number gives an empty optional, which is unequal to any number and so is refused too.
    if (ParseUserNumber(fields[0]) != number) return "does not begin with its number";
    // Having more than 16 fields also guarantees that the alias and name fields read below exist.
    const std::optional<std::uint32_t> settings =
        fields.size() > kSettingsField ? ParseUnsigned(fields[kSettingsField], 16) : std::nullopt;
    if (!settings) return "has no settings field";
    if (!IsNameText(fields[kAliasField]) || !IsNameText(fields[kNameField]))
        return "holds control characters in its alias or name";
    // Settings of "41" have both bits set and "4" has neither. A user left out here is no damage,
    // so the result is still empty and no note is made.
    if ((*settings & (kDeleted | kInactive)) == 0 && !fields[kAliasField].empty())
        user = BoardUser{number, std::string(fields[kNameField]), std::string(fields[kAliasField])};
    return {};
}

}  // namespace

bool IsSynchronetUserTab(std::string_view bytes) {
    return bytes.size() >= kTabRecord && bytes[kTabRecord - 1] == '\n' && bytes.starts_with("1\t");
}

UserBase ReadSynchronetUserTab(std::string_view bytes) {
    UserBase base;
    // The division leaves a cut tail out: 2500 bytes give two records, and SkipCutRecord notes the
    // other 500.
    for (std::size_t i = 0; i < bytes.size() / kTabRecord; ++i) {
        const int number = static_cast<int>(i + 1);
        std::optional<BoardUser> user;
        const std::string wrong =
            ReadTabRecord(bytes.substr(i * kTabRecord, kTabRecord), number, user);
        if (!wrong.empty()) {
            SkipEntry(base, "record", number, wrong);
        } else if (user) {
            base.Users.push_back(std::move(*user));
        }
    }
    SkipCutRecord(base, bytes.size(), kTabRecord);
    return base;
}

bool IsSynchronetNameDat(std::string_view bytes) {
    // Only the first entry is examined, and one that is all blanks or padding still passes.
    return bytes.size() >= kNameEntry && bytes.substr(kNameWidth, 2) == "\r\n" &&
           FieldText(bytes.substr(0, kNameWidth), kPad).has_value();
}

UserBase ReadSynchronetNameDat(std::string_view bytes) {
    UserBase base;
    for (std::size_t i = 0; i < bytes.size() / kNameEntry; ++i) {
        const std::string_view entry = bytes.substr(i * kNameEntry, kNameEntry);
        const int number = static_cast<int>(i + 1);
        const std::optional<std::string> alias = FieldText(entry.substr(0, kNameWidth), kPad);
        if (!alias || entry.substr(kNameWidth) != "\r\n") {
            SkipEntry(base, "entry", number, "is damaged");
            continue;
        }
        const std::string trimmed = kit::TrimText(*alias);
        // A blank entry is passed over without a note. The name stays empty, so FindUser can find
        // these users only when it searches by alias.
        if (!trimmed.empty()) base.Users.push_back({number, "", trimmed});
    }
    SkipCutRecord(base, bytes.size(), kNameEntry);
    return base;
}

}  // namespace ft
