#pragma once
// Small user files of each board, made in the layouts the boards write
// (tests/doors/ft/samples holds the boards' own), for the readers' tests.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ft::testing {

// The boards' own files: samples/<board>/<file>.
std::filesystem::path BoardSample(std::string_view board, std::string_view file);

// A record of Synchronet's user.tab: 1000 bytes, TAB-separated fields
// ending in LF, `settings` the 17th field in hexadecimal.
std::string SynchronetRecord(int number, std::string_view alias, std::string_view name,
                             std::string_view settings = "26914");
// An entry of Synchronet's name.dat: the alias padded with ETX, CR LF.
std::string NameDatEntry(std::string_view alias);

// A record of WWIV's user.lst (record 0 all NULs): the name and the dates.
std::string WwivRecord(std::string_view name);
// An entry of WWIV's names.lst.
std::string WwivNamesEntry(std::string_view name, int number);

struct EnigmaUser {
    int Id;
    std::string UserName;
    std::optional<std::string> RealName;
    std::optional<std::string> AccountStatus;
};
// An ENiGMA½ user database with the users, in WAL mode as the board keeps it.
void MakeEnigmaDatabase(const std::filesystem::path& path, const std::vector<EnigmaUser>& users);

}  // namespace ft::testing
