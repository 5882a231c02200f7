#pragma once
// The user file of fixed 256-byte records numbered from 1: the name at
// bytes 0-30 and the alias at 200-230, each ended by a NUL. A record's
// number is the user's number; a deleted user's record holds neither.

#include <cstddef>
#include <string>
#include <string_view>

#include "doors/ft/users.h"

namespace ft {

inline constexpr std::size_t kUserRecordSize = 256;
inline constexpr std::size_t kNameOffset = 0;
inline constexpr std::size_t kAliasOffset = 200;
inline constexpr std::size_t kFieldWidth = 31;

// A field's text up to its first NUL; a field without one is read whole.
std::string RecordField(std::string_view record, std::size_t offset);

// True when the file starts with a whole record whose two fields are names.
bool IsUserRecords(std::string_view bytes);
// Every whole record with a name or an alias; a record whose fields hold control
// characters, and a last record cut short, are passed over.
UserBase ReadUserRecords(std::string_view bytes);

}  // namespace ft
