/*
 * Reads users from fixed-size records that carry no number or mark of their own. The file is
 * recognised by the text of its first record alone, and a user's number is the record's place.
 */
#include "doors/ft/user_records.h"

#include "doors/ft/user_fields.h"

namespace ft {
namespace {

bool HasNameFields(std::string_view record) {
    return IsNameText(RecordField(record, kNameOffset)) &&
           IsNameText(RecordField(record, kAliasOffset));
}

}  // namespace

std::string RecordField(std::string_view record, std::size_t offset) {
    const std::string_view field = record.substr(offset, kFieldWidth);
    return std::string(field.substr(0, field.find('\0')));
}

bool IsUserRecords(std::string_view bytes) {
    // The size test must come first: taking the alias field from a shorter record could start past
    // its end, where substr throws. Two empty fields count as text, so a blank first record is
    // accepted.
    return bytes.size() >= kUserRecordSize && HasNameFields(bytes.substr(0, kUserRecordSize));
}

UserBase ReadUserRecords(std::string_view bytes) {
    UserBase base;
    const std::size_t count = bytes.size() / kUserRecordSize;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view record = bytes.substr(i * kUserRecordSize, kUserRecordSize);
        const int number = static_cast<int>(i + 1);
        if (!HasNameFields(record)) {
            SkipEntry(base, "record", number, "holds control characters in its name or alias");
            continue;
        }
        BoardUser user{number, RecordField(record, kNameOffset), RecordField(record, kAliasOffset)};
        // A record with both fields empty is dropped without a note, yet its number stays used:
        // with record 2 blank, the users are 1 and 3.
        if (!user.Name.empty() || !user.Alias.empty()) base.Users.push_back(std::move(user));
    }
    SkipCutRecord(base, bytes.size(), kUserRecordSize);
    return base;
}

}  // namespace ft
