#pragma once
// ENiGMA½'s users, in its SQLite database (db/user.sqlite3): the table
// user(id, user_name) with the log-on name, which is the alias, and
// user_property(user_id, prop_name, prop_value), where real_name is the
// real name and account_status says whether the user may log on (0
// disabled, 1 inactive, 2 active, 3 locked out for a while); a deleted
// user's rows are gone. The number is user.id.
//
// The board keeps the database open in WAL mode while it runs; the door
// opens it read-only beside it, never writes or locks it for writing, and
// while the board holds it busy waits a moment at a time. With the board
// stopped (no -wal file beside it) the database is read as a file that
// nobody changes, so that the door makes no -wal or -shm file of its own.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "doors/ft/users.h"

namespace ft {

// Waits a moment while the board holds the database; false once the door
// has waited long enough.
using BusyWait = std::function<bool()>;

bool IsSqliteDatabase(std::string_view bytes);

// The users who may log on (no account_status, or 2 or 3), their names in
// CP437; nothing, with `why` in words that follow the file's name, when the
// database cannot be read or has no such tables. `bytes` are the file's as
// read, for its header.
std::optional<UserBase> ReadEnigmaUsers(const std::string& path, std::string_view bytes,
                                        const BusyWait& wait, std::string& why);

}  // namespace ft
