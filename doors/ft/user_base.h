#pragma once
// The board's users from the file configuration line 7 names, whatever the
// board: the file is known by what it holds, not by its name. Synchronet's
// user.tab (or name.dat), WWIV's user.lst (with names.lst beside it, or
// names.lst alone), ENiGMA½'s user database, a list of numbers, TABs and
// names, and a file of 256-byte user records. The file is only ever read.

#include <cstddef>
#include <optional>
#include <string>

#include "doors/ft/enigma_users.h"
#include "doors/ft/users.h"

namespace ft {

// Larger than the user file of any board the door serves.
inline constexpr std::size_t kUserBaseMost = 64u * 1024 * 1024;

// The users the file holds now; nothing, with `why` in words that follow
// the file's name ("is not there"), when it cannot be read or is of no kind
// the door knows. `wait` is for a database the board holds busy.
std::optional<UserBase> ReadUserBase(const std::string& path, const BusyWait& wait,
                                     std::string& why);

}  // namespace ft
