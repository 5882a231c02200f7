#pragma once
// The board's user file as the door reads it: fixed 256-byte records
// numbered from 1, the name at bytes 0-30 and the alias at 200-230. A
// record's number is the user's identity for delivery.

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>

#include "doors/ft/flitnote_state.h"

namespace ft {

inline constexpr std::size_t kUserRecordSize = 256;
inline constexpr std::size_t kNameOffset = 0;
inline constexpr std::size_t kAliasOffset = 200;
inline constexpr std::size_t kFieldWidth = 31;

struct UserRecord {
    std::string Name;
    std::string Alias;
};

// A field's text up to its first NUL; a field without one is read whole.
std::string RecordField(std::string_view record, std::size_t offset);
UserRecord ParseUserRecord(std::string_view record);

// The user file open for reading records. A missing file stays missing and
// reads as a file without records; a last record cut short is not counted.
class UserFile {
public:
    explicit UserFile(const std::string& path);
    int Count() const { return count_; }
    // Record `number`, 1 to Count().
    UserRecord Read(int number);

private:
    std::ifstream file_;
    int count_ = 0;
};

// The text with each word capitalised and the rest of its letters small:
// jOHN mcDONALD becomes John Mcdonald. Only A to Z change.
std::string ProperCase(std::string_view text);

// The number of the first record whose name equals `name`, or whose alias
// does when the alias switch allows it; failing that, the first that does
// whatever the case of the letters A to Z on either side (boards keep names
// in capitals or as typed); 0 when none does. An empty name is nobody, so
// deleted (empty) records never match.
int FindUser(const FtState& state, std::string_view name);

}  // namespace ft
