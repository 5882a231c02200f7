/*
 * Reads the board's user file and looks people up in it. UserFile works out the record count when
 * it opens and then fetches records by number; ParseUserRecord cuts the two text fields out of the
 * raw bytes. FindUser scans the records from 1 upward, while ProperCase prepares typed names for
 * that comparison.
 */
#include "doors/ft/users.h"

#include "kit/base/text.h"
#include "kit/platform/os/files.h"

namespace ft {
namespace {

bool IsSmall(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

// Without a NUL, find gives npos and the inner substr keeps all 31 bytes. The record must reach at
// least to the offset, or the first substr throws.
std::string RecordField(std::string_view record, std::size_t offset) {
    const std::string_view field = record.substr(offset, kFieldWidth);
    return std::string(field.substr(0, field.find('\0')));
}

UserRecord ParseUserRecord(std::string_view record) {
    return {RecordField(record, kNameOffset), RecordField(record, kAliasOffset)};
}

UserFile::UserFile(const std::string& path)
    : file_(kit::ResolvePath(path), std::ios::binary | std::ios::ate) {
    // The stream is opened at its end, so tellg gives the length. A file of 600 bytes holds 600 /
    // 256 = 2 whole records.
    const std::streamoff length = file_ ? static_cast<std::streamoff>(file_.tellg()) : 0;
    if (length > 0)
        count_ = static_cast<int>(length / static_cast<std::streamoff>(kUserRecordSize));
}

// Record 3 starts at byte (3 - 1) * 256 = 512. The buffer begins as NULs, so bytes that could not
// be read leave empty fields.
UserRecord UserFile::Read(int number) {
    std::string record(kUserRecordSize, '\0');
    file_.seekg(static_cast<std::streamoff>(number - 1) *
                static_cast<std::streamoff>(kUserRecordSize));
    file_.read(record.data(), static_cast<std::streamsize>(record.size()));
    return ParseUserRecord(record);
}

std::string ProperCase(std::string_view text) {
    std::string t(text);
    if (t.empty()) return t;
    if (IsSmall(t[0])) t[0] = static_cast<char>(t[0] - 'a' + 'A');
    // Standing on a space, the loop raises the letter after it; on the next turn the t[h - 1] test
    // keeps that letter from being made small again. A word after a leading blank is not raised,
    // so callers trim first.
    for (std::size_t h = 1; h < t.size(); ++h) {
        if (t[h] == ' ') {
            if (h + 1 < t.size() && IsSmall(t[h + 1]))
                t[h + 1] = static_cast<char>(t[h + 1] - 'a' + 'A');
        } else if (t[h - 1] != ' ' && IsCapital(t[h])) {
            t[h] = static_cast<char>(t[h] - 'A' + 'a');
        }
    }
    return t;
}

// An exact match ends the scan at once, while a match in another case is only remembered. With
// "JOHN DOE" in record 2 and "John Doe" in record 5, looking for "John Doe" gives 5; without
// record 5 it gives 2.
int FindUser(const FtState& state, std::string_view name) {
    if (name.empty()) return 0;
    const std::string wanted = kit::UpperCase(name);
    int anyCase = 0;
    UserFile users(state.UserFilePath);
    for (int number = 1; number <= users.Count(); ++number) {
        const UserRecord user = users.Read(number);
        for (const std::string* field : {&user.Name, &user.Alias}) {
            // Comparing addresses tells which of the two fields the loop is on, whatever text they
            // hold.
            if (field == &user.Alias && !state.AliasSwitch) continue;
            if (*field == name) return number;
            if (anyCase == 0 && kit::UpperCase(*field) == wanted) anyCase = number;
        }
    }
    return anyCase;
}

}  // namespace ft
