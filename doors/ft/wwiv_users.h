#pragma once
// WWIV's users (5.x). data/user.lst holds 1024-byte records, record 0 unused
// and record n user n's: the name first (upper case, NUL-ended, at most 30
// characters), the dates last and first on at bytes 174 and 183 (MM/DD/YY
// and a NUL). data/names.lst beside it lists the users not deleted: 33-byte
// entries sorted by name, the name (31 bytes, NUL-padded), then the number
// (16 bits, little-endian).

#include <optional>
#include <string>
#include <string_view>

#include "doors/ft/users.h"

namespace ft {

inline constexpr std::string_view kWwivNamesName = "names.lst";

bool IsWwivUserLst(std::string_view bytes);
// The named users that names.lst lists; without names.lst, every named
// user, as deleted ones cannot then be told.
UserBase ReadWwivUserLst(std::string_view bytes, const std::optional<std::string>& names);

bool IsWwivNamesLst(std::string_view bytes);
UserBase ReadWwivNamesLst(std::string_view bytes);

}  // namespace ft
