#pragma once
// The board's users as the door knows them, whatever file the board keeps
// them in: each with the number the board gives that user in its drop files
// (the number a Flitnote is filed under), the name and the alias.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ft {

struct BoardUser {
    int Number = 0;
    std::string Name;
    std::string Alias;
    friend bool operator==(const BoardUser&, const BoardUser&) = default;
};

// What a user file held: its users in the order of their numbers, and what
// the sysop should hear of it (entries passed over as damaged, a file beside
// it missing), each said in words that follow the file's name ("record 3 is
// cut short").
struct UserBase {
    std::vector<BoardUser> Users;
    std::vector<std::string> Notes;
};

// Notes an entry passed over: "record 3 is cut short".
void SkipEntry(UserBase& base, std::string_view entry, int number, std::string_view why);
// Notes the bytes past the last whole record of `recordSize`, if any (a
// board adding a user may be writing them).
void SkipCutRecord(UserBase& base, std::size_t fileSize, std::size_t recordSize);

// The text with each word capitalised and the rest of its letters small:
// jOHN mcDONALD becomes John Mcdonald. Only A to Z change.
std::string ProperCase(std::string_view text);

// The number of the first user whose name equals `name`, or whose alias
// does when `byAlias`; failing that, the first that does whatever the case
// of the letters A to Z on either side (boards keep names in capitals or as
// typed); 0 when none does. An empty name is nobody, so users without a
// name (deleted records) never match.
int FindUser(const std::vector<BoardUser>& users, std::string_view name, bool byAlias);

}  // namespace ft
