#pragma once
// A list of the board's users that the sysop makes for a board whose own
// user file the door does not read (Mystic): one user a line, the number the
// board gives that user in its drop files, a TAB, the name, and optionally
// a TAB and the alias. Lines end in CR LF or LF; blank lines are passed by.

#include <string_view>

#include "doors/ft/users.h"

namespace ft {

// True when the file holds no NUL and its first line that is not blank is
// such a line.
bool IsUserList(std::string_view bytes);
// Every line of that form; other lines are passed over.
UserBase ReadUserList(std::string_view bytes);

}  // namespace ft
