// The boards' user files as configuration line 7 may name them: each known
// by its content, its users found by the number the board gives them, the
// deleted and inactive ones left out, damaged entries passed over and
// named, and files of no known kind refused with the reason.

#include "doors/ft/user_base.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "kit/platform/os/files.h"
#include "tests/doors/ft/board_layouts.h"
#include "tests/support/case_name.h"
#include "tests/support/odd_files.h"
#include "tests/support/temp_dir.h"

namespace ft {

// Stands in ft, outside the unnamed namespace, because the test library finds it by
// argument-dependent lookup in the namespace of BoardUser. Moved inside, it would no longer be
// found and failures would show raw bytes.
void PrintTo(const BoardUser& user, std::ostream* out) {
    *out << user.Number << " '" << user.Name << "' '" << user.Alias << "'";
}

namespace {

using namespace testing;

// A sample that cannot be read comes back as an empty string, not as a failure, so a caller has to
// check for that or its cases test nothing.
std::string SampleBytes(std::string_view board, std::string_view file) {
    return kit::ReadWholeFile(BoardSample(board, file).string()).value_or("");
}

// The callback answers false every time it is asked. An empty result means the file was refused,
// and why then holds the reason.
std::optional<UserBase> Read(const std::filesystem::path& path, std::string& why) {
    return ReadUserBase(
        path.string(), [] { return false; }, why);
}

// The names in a folder, to see that reading made no file.
std::set<std::string> Names(const std::filesystem::path& folder) {
    // A set, because a directory is listed in no fixed order.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// One copy of a board's files and the whole result expected from it. Users and Notes are compared
// element by element, so their order counts too.
struct Sample {
    std::string Board;
    std::vector<std::string> Copied;  // the board's files copied, the first one named on line 7
    std::vector<BoardUser> Users;
    std::vector<std::string> Notes;
    friend void PrintTo(const Sample& c, std::ostream* os) {
        *os << c.Board;
        for (const std::string& name : c.Copied)
            *os << " " << name;
    }
};

// The fields are number, name and alias. The order of definition matters: kSamples copies this
// list and kWwiv while it is initialised, so both must stand before it.
const std::vector<BoardUser> kSynchronet = {{1, "Walt Fenner", "Sysop"},
                                            {2, "Rosa Marlowe", "Rosa Marlowe"},
                                            {3, "Dan Smith", "Dan Smith"}};
const std::vector<BoardUser> kWwiv = {
    {1, "WALT FENNER", ""}, {2, "ROSA MARLOWE", ""}, {3, "TOM HILL", ""}};

// The same users seen through different files. Naming name.dat with user.tab beside it still gives
// the real names, while name.dat alone knows only aliases. For the other board, names.lst is
// enough by itself, but user.lst without it brings a note, since nothing then tells which users
// are deleted.
const Sample kSamples[] = {
    {"synchronet", {"user.tab"}, kSynchronet, {}},
    {"synchronet", {"name.dat", "user.tab"}, kSynchronet, {}},
    {"synchronet",
     {"name.dat"},
     {{1, "", "Sysop"}, {2, "", "Rosa Marlowe"}, {3, "", "Dan Smith"}},
     {}},
    {"wwiv", {"user.lst", "names.lst"}, kWwiv, {}},
    {"wwiv", {"names.lst"}, kWwiv, {}},
    {"wwiv", {"user.lst"}, kWwiv, {"names.lst is not beside it, so deleted users cannot be told"}},
    {"enigma",
     {"user.sqlite3"},
     {{1, "Walt Fenner", "walt"}, {2, "Rosa Marlowe", "rosa"}, {3, "Dan Smith", "dan"}},
     {}},
};

class BoardSampleFile : public ::testing::TestWithParam<Sample> {};

// Each board's own files, copied as the board wrote them; the folder gets
// no file of the door's (no -wal or -shm beside the database) and the
// files keep their bytes.
TEST_P(BoardSampleFile, GivesTheBoardsUsersByTheBoardsNumbers) {
    const Sample& c = GetParam();
    // A fresh folder for each sample, so that a companion file is there only if Copied lists it.
    // The rows without names.lst or user.tab depend on that.
    kit::testing::TempDir board;
    std::map<std::string, std::string> before;
    for (const std::string& name : c.Copied) {
        std::filesystem::copy_file(BoardSample(c.Board, name), board.Path(name));
        // Taken from the copy before the reading, to be compared byte for byte afterwards.
        before[name] = *board.ReadFile(name);
    }
    std::string why;
    // Only the first file is named to the reader; it has to find the others beside it by itself.
    const std::optional<UserBase> base = Read(board.Path(c.Copied[0]), why);
    ASSERT_TRUE(base) << why;
    EXPECT_EQ(base->Users, c.Users);
    EXPECT_EQ(base->Notes, c.Notes);
    // Equal sets mean that no file was added and none was taken away.
    EXPECT_EQ(Names(board.Path()), (std::set<std::string>(c.Copied.begin(), c.Copied.end())));
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(board.ReadFile(name), bytes) << name;
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardSampleFile, ::testing::ValuesIn(kSamples),
                         kit::testing::PrintedName());

// Files of one's own in each board's layout, with the users each board
// leaves out and entries damaged as a crash or a disk leaves them.
struct OwnFile {
    std::string What;
    // The name "users" tells nothing about the layout, so the content has to. A companion such as
    // names.lst keeps its real name, as that is how the reader finds it.
    std::map<std::string, std::string> Files;  // "users" is the one named
    // The numbers in ascending order, whatever the order in the file: a names list holding 4, 2
    // and 9 is expected as 2, 4, 9.
    std::vector<int> Found;
    // Deleted, inactive and empty entries are left out without a word; only damage, or a missing
    // companion file, earns a note.
    std::vector<std::string> Notes;
    friend void PrintTo(const OwnFile& c, std::ostream* os) { *os << c.What; }
};

// Joined with nothing between them, since the records are found by their length. A record of the
// wrong length would shift all those after it.
std::string Records(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& record : records)
        bytes += record;
    return bytes;
}

// A record of 256 NULs with the name at 0 and the alias at 200. Each replace swaps as many bytes
// as it puts in, so the length holds while the name has at most 200 bytes and the alias at most
// 56. The NULs left over end both texts.
std::string UserRecord(std::string_view name, std::string_view alias = "") {
    std::string record(256, '\0');
    record.replace(0, name.size(), name);
    record.replace(200, alias.size(), alias);
    return record;
}

// Exactly 400 bytes, the count the expected note gives. It is defined ahead of kOwnFiles, which
// copies it during initialisation.
const std::string kCutTab = SynchronetRecord(3, "Cut", "Cut Short").substr(0, 400);

const OwnFile kOwnFiles[] = {
    {"SynchronetDeletedAndInactive",
     {{"users", Records({SynchronetRecord(1, "Ann", "Ann Lee"),
                         SynchronetRecord(2, "Bob", "Bob Ray", "26915"),
                         SynchronetRecord(3, "Cy", "Cy Hill", "26954"),
                         SynchronetRecord(4, "Di", "Di Fox", "20026916")})}},
     {1, 4},
     {}},
    {"SynchronetDamagedRecords",
     {{"users", Records({SynchronetRecord(1, "Ann", "Ann Lee"), SynchronetRecord(7, "Bob", "Bob"),
                         SynchronetRecord(3, "Cy", "Cy").substr(0, 999) + "x",
                         SynchronetRecord(4, "D\x01", "Di"), SynchronetRecord(5, "Ed", "Ed", "zz"),
                         SynchronetRecord(6, "Flo", "Flo"), kCutTab})}},
     {1, 6},
     {"record 2 does not begin with its number", "record 3 is not ended by a line feed",
      "record 4 holds control characters in its alias or name", "record 5 has no settings field",
      "its last 400 bytes are no whole record"}},
    {"NameDatWithoutUserTab",
     {{"users", NameDatEntry("Ann") + NameDatEntry("") + NameDatEntry("Cy") + "Bad\x01" +
                    std::string(21, '\x03') + "\r\n" + NameDatEntry("Di")}},
     {1, 3, 5},
     {"entry 4 is damaged"}},
    {"WwivNamesListLeavesOutTheDeleted",
     {{"users", std::string(1024, '\0') + WwivRecord("ANN LEE") + WwivRecord("BOB RAY") +
                    WwivRecord("CY HILL")},
      {"names.lst", WwivNamesEntry("ANN LEE", 1) + WwivNamesEntry("CY HILL", 3)}},
     {1, 3},
     {}},
    {"WwivDamagedRecords",
     {{"users", std::string(1024, '\0') + WwivRecord("ANN LEE") + WwivRecord(std::string(31, 'B')) +
                    WwivRecord("C\x02") + WwivRecord("") + WwivRecord("ED").substr(0, 600)}},
     {1},
     {"names.lst is not beside it, so deleted users cannot be told",
      "record 2 has no end to its name", "record 3 holds control characters in its name",
      "its last 600 bytes are no whole record"}},
    {"WwivNamesListAloneInTheBoardsOrder",
     {{"users",
       WwivNamesEntry("ANN LEE", 4) + WwivNamesEntry("BOB RAY", 2) + WwivNamesEntry("CY HILL", 9)}},
     {2, 4, 9},
     {}},
    {"PlainList",
     {{"users",
       "\xEF\xBB\xBF"
       "12\tAnn Lee\r\n\r\n3\tBob Ray\tBobby\n"
       "seven\tCy\n 5 \t Di Fox \t Di \n6\tEd\tE\tx\n0\tNobody\n"}},
     {3, 5, 12},
     {"line 4 is not a number, a TAB and a name", "line 6 is not a number, a TAB and a name",
      "line 7 is not a number, a TAB and a name"}},
    {"RecordsOfToday",
     {{"users", Records({UserRecord("Ann Lee", "Sly"), UserRecord(""), UserRecord("", "Fox"),
                         UserRecord("B\x1b[2J"), UserRecord("Cy Hill")}) +
                    "cut"}},
     {1, 3, 5},
     {"record 4 holds control characters in its name or alias",
      "its last 3 bytes are no whole record"}},
};

class OwnUserFile : public ::testing::TestWithParam<OwnFile> {};

TEST_P(OwnUserFile, GivesTheUsersTheBoardKeepsAndNamesWhatItPassedOver) {
    const OwnFile& c = GetParam();
    kit::testing::TempDir board;
    for (const auto& [name, bytes] : c.Files)
        board.WriteFile(name, bytes);
    std::string why;
    const std::optional<UserBase> base = Read(board.Path("users"), why);
    // An assertion and not an expectation, because base is dereferenced below.
    ASSERT_TRUE(base) << why;
    std::vector<int> found;
    // Only the numbers are compared here; the trimmed names and aliases of a list have their own
    // test below.
    for (const BoardUser& user : base->Users)
        found.push_back(user.Number);
    EXPECT_EQ(found, c.Found);
    EXPECT_EQ(base->Notes, c.Notes);
}

INSTANTIATE_TEST_SUITE_P(Layouts, OwnUserFile, ::testing::ValuesIn(kOwnFiles),
                         kit::testing::PrintedName());

TEST(OwnUserFile, ListedNamesAndAliasesAreTrimmed) {
    kit::testing::TempDir board;
    // Blanks stand round all three fields, and only the TABs part them, so the blank inside "Di
    // Fox" must survive.
    board.WriteFile("users", " 5 \t Di Fox \t Di \n");
    std::string why;
    const std::optional<UserBase> base = Read(board.Path("users"), why);
    ASSERT_TRUE(base) << why;
    EXPECT_EQ(base->Users, (std::vector<BoardUser>{{5, "Di Fox", "Di"}}));
}

std::string Garbage() {
    return kit::testing::GarbageBytes(7);
}

// Files that are no user file at all: refused, with the reason.
TEST(UserBaseRefused, MissingEmptyGarbageAndCutFilesSayWhy) {
    const std::string tab = SampleBytes("synchronet", "user.tab");
    // A text with no good line at all is refused, whereas the plain list above, with good lines
    // among the bad, is read and its bad lines noted.
    const struct {
        std::string what;
        std::optional<std::string> bytes;  // nothing: no file
        std::string why;
    } cases[] = {
        {"missing", std::nullopt, "is not there"},
        {"empty", "", "is empty"},
        {"garbage", Garbage(), "is none of the user files the door reads"},
        {"a user.tab cut inside its first record", tab.substr(0, 500),
         "is none of the user files the door reads"},
        {"text that is no list", "Dear sysop,\r\nhere are the users.\r\n",
         "is none of the user files the door reads"},
    };
    for (const auto& c : cases) {
        kit::testing::TempDir board;
        if (c.bytes) board.WriteFile("users", *c.bytes);
        std::string why;
        EXPECT_FALSE(Read(board.Path("users"), why)) << c.what;
        // The table holds only the beginning of each reason, so the message may go on to say more.
        EXPECT_TRUE(why.starts_with(c.why)) << c.what << ": " << why;
    }
}

// What may stand in the user file's place is refused for what it is, and a
// FIFO never keeps the door waiting.
TEST(UserBaseRefused, OddFilesAreRefusedForWhatTheyAre) {
    for (const kit::testing::OddFile& odd : kit::testing::OddFiles()) {
        // Size alone is no ground for refusing a user file, so that odd file is left out here.
        if (std::string(odd.Why).starts_with("is larger")) continue;  // user files may be
        kit::testing::TempDir board;
        odd.Make(board.Path("users").string());
        std::string why;
        EXPECT_FALSE(Read(board.Path("users"), why)) << odd.What;
        EXPECT_EQ(why, odd.Why) << odd.What;
    }
}

// Each sample cut short or spoilt after its first bytes: read or refused,
// never a crash, and never a user without a number.
TEST(UserBaseRefused, DamagedSamplesAreReadOrRefusedWithAReason) {
    for (const auto& [board, file] :
         std::vector<std::pair<std::string, std::string>>{{"synchronet", "user.tab"},
                                                          {"synchronet", "name.dat"},
                                                          {"wwiv", "user.lst"},
                                                          {"wwiv", "names.lst"},
                                                          {"enigma", "user.sqlite3"}}) {
        const std::string good = SampleBytes(board, file);
        // Without this an unreadable sample would pass unnoticed, as every damaged form would be
        // made from nothing.
        ASSERT_FALSE(good.empty()) << file;
        const std::string garbage = Garbage();
        // Three kinds of damage: cut to a third, 100 good bytes followed by garbage, and a good
        // first half followed by garbage. From a sample of 3000 bytes these keep 1000, 100 and
        // 1500 good bytes, the last with at most 1500 of garbage after them.
        for (const std::string& damaged :
             {good.substr(0, good.size() / 3), good.substr(0, 100) + garbage,
              good.substr(0, good.size() / 2) + garbage.substr(0, good.size() / 2)}) {
            SCOPED_TRACE(board + "/" + file + " of " + std::to_string(damaged.size()) + " bytes");
            kit::testing::TempDir dir;
            dir.WriteFile(file, damaged);
            std::string why;
            const std::optional<UserBase> base = Read(dir.Path(file), why);
            // Either outcome will do, but a refusal has to come with a reason.
            if (!base) {
                EXPECT_FALSE(why.empty());
                continue;
            }
            // Numbers start at 1 because FindUser answers 0 for nobody, and a user's number also
            // names the file of his notes.
            for (const BoardUser& user : base->Users)
                EXPECT_GE(user.Number, 1);
        }
    }
}

}  // namespace
}  // namespace ft
