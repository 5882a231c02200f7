// ENiGMA½'s user database as the running board keeps it: read-only beside
// the board, its log of changes (WAL) read too, waits while the board holds
// it busy, and nothing of it ever changed.

#include "doors/ft/enigma_users.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "kit/platform/os/files.h"
#include "tests/doors/ft/board_layouts.h"
#include "tests/support/temp_dir.h"

namespace ft {
namespace {

using testing::EnigmaUser;
using testing::MakeEnigmaDatabase;

// A connection of the board's own, changing the database beside the door.
class BoardConnection {
public:
    explicit BoardConnection(const std::filesystem::path& path) {
        EXPECT_EQ(sqlite3_open(path.string().c_str(), &db_), SQLITE_OK);
        // What the board wrote stays in its log, as while the board runs.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Run("PRAGMA wal_autocheckpoint = 0");
    }
    ~BoardConnection() { Close(); }
    void Run(const std::string& sql) {
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    void Close() {
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

std::vector<int> Numbers(const UserBase& base) {
    std::vector<int> numbers;
    for (const BoardUser& user : base.Users)
        numbers.push_back(user.Number);
    return numbers;
}

class EnigmaUsers : public ::testing::Test {
protected:
    std::optional<UserBase> Read(const BusyWait& wait = [] { return false; }) {
        const std::string path = Path().string();
        return ReadEnigmaUsers(path, kit::ReadWholeFile(path).value_or(""), wait, why);
    }
    std::filesystem::path Path() const { return dir.Path("user.sqlite3"); }
    std::string Bytes(const std::string& suffix) const {
        return kit::ReadWholeFile(Path().string() + suffix).value_or("(none)");
    }

    kit::testing::TempDir dir;
    std::string why;
};

// Disabled (0) and inactive (1) accounts cannot log on; active (2),
// locked for a while (3) and those without a status can. The real name is
// the name, the log-on name the alias; UTF-8 comes back as CP437.
TEST_F(EnigmaUsers, AreTheUsersWhoMayLogOnWithRealNameAndAlias) {
    MakeEnigmaDatabase(Path(), {{1, "walt", "Walt Fenner", "2"},
                                {2, "rosa", std::nullopt, "0"},
                                {3, "dan", "Dan Smith", "1"},
                                {4, "zoe", "Zo\u00eb \u00d1and\u00fa", "3"},
                                {5, "ed", std::nullopt, std::nullopt}});
    const std::optional<UserBase> base = Read();
    ASSERT_TRUE(base) << why;
    ASSERT_EQ(Numbers(*base), (std::vector<int>{1, 4, 5}));
    EXPECT_EQ(base->Users[0].Name, "Walt Fenner");
    EXPECT_EQ(base->Users[0].Alias, "walt");
    EXPECT_EQ(base->Users[1].Name,
              "Zo\x89 \xA5"
              "and\xA3");
    EXPECT_EQ(base->Users[2].Name, "");
    EXPECT_EQ(base->Users[2].Alias, "ed");
}

// A user who signed up a moment ago is still in the board's log, not yet in
// the database file: the door reads both and changes neither.
TEST_F(EnigmaUsers, ReadsWhatTheRunningBoardHasInItsLogAndChangesNothing) {
    MakeEnigmaDatabase(Path(), {{1, "walt", "Walt Fenner", "2"}});
    BoardConnection board(Path());
    board.Run(
        "INSERT INTO user VALUES (2, 'rosa');"
        "INSERT INTO user_property VALUES (2, 'real_name', 'Rosa Marlowe')");
    board.Close();
    const std::string database = Bytes(""), log = Bytes("-wal");
    ASSERT_NE(log, "(none)");

    const std::optional<UserBase> base = Read();
    ASSERT_TRUE(base) << why;
    EXPECT_EQ(Numbers(*base), (std::vector<int>{1, 2}));
    EXPECT_EQ(Bytes(""), database);
    EXPECT_EQ(Bytes("-wal"), log);
}

// With the board stopped there is no log: the door makes none, nor the
// -shm file a read-only opening would.
TEST_F(EnigmaUsers, WithTheBoardStoppedMakeNoFileBesideTheDatabase) {
    MakeEnigmaDatabase(Path(), {{1, "walt", "Walt Fenner", "2"}});
    const std::string database = Bytes("");
    ASSERT_TRUE(Read()) << why;
    EXPECT_EQ(Bytes(""), database);
    EXPECT_FALSE(std::filesystem::exists(Path().string() + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(Path().string() + "-shm"));
}

// The board holds the database for itself: the door waits a moment at a
// time, and reads once the board lets go; a board that never does gets a
// clear reason, not a hang.
TEST_F(EnigmaUsers, WaitWhileTheBoardHoldsTheDatabase) {
    for (const bool letsGo : {true, false}) {
        SCOPED_TRACE(letsGo ? "lets go" : "holds on");
        std::filesystem::remove(Path());
        MakeEnigmaDatabase(Path(), {{1, "walt", "Walt Fenner", "2"}});
        BoardConnection board(Path());
        board.Run(
            "PRAGMA locking_mode = EXCLUSIVE; BEGIN IMMEDIATE;"
            "INSERT INTO user VALUES (2, 'rosa')");
        int waits = 0;
        const std::optional<UserBase> base = Read([&] {
            if (++waits == 3 && letsGo) {
                board.Run("COMMIT");
                board.Close();
            }
            return waits < 10;
        });
        EXPECT_GE(waits, 3);
        if (letsGo) {
            ASSERT_TRUE(base) << why;
            EXPECT_EQ(Numbers(*base), (std::vector<int>{1, 2}));
        } else {
            EXPECT_FALSE(base);
            EXPECT_EQ(waits, 10);
            EXPECT_NE(why.find("locked"), std::string::npos) << why;
        }
        board.Close();
        for (const std::string suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(Path().string() + suffix);
    }
}

TEST_F(EnigmaUsers, ADatabaseOfAnotherProgramIsToldApart) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().string().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE notes (id INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_FALSE(Read());
    EXPECT_EQ(why, "could not be read as ENiGMA's user database: no such table: user");
}

}  // namespace
}  // namespace ft
