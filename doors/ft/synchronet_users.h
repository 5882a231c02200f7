#pragma once
// Synchronet's users (3.20 on). data/user/user.tab holds one record of 1000
// bytes per user, ended by LF, its fields separated by TABs: 1 the number
// (the record's place, from 1), 2 the alias, 3 the real name, ..., 17 the
// settings in hexadecimal, where bit 0 marks a deleted user and bit 6 an
// inactive one; a deleted user's record stays. data/user/name.dat holds
// the aliases alone, one 27-byte entry per user: the alias padded with ETX
// (byte 3) to 25 bytes, then CR LF; a deleted user's entry is blank.

#include <string_view>

#include "doors/ft/users.h"

namespace ft {

inline constexpr std::string_view kSynchronetUserTabName = "user.tab";

bool IsSynchronetUserTab(std::string_view bytes);
// The users not deleted or inactive, by real name and alias.
UserBase ReadSynchronetUserTab(std::string_view bytes);

bool IsSynchronetNameDat(std::string_view bytes);
// The users by alias alone; name.dat cannot tell inactive users.
UserBase ReadSynchronetNameDat(std::string_view bytes);

}  // namespace ft
