/*
 * Checks the steps between a typed name and a user number: putting the name in proper case,
 * cutting names and aliases out of fixed records, and searching the list that ReadUserBase makes
 * from the board's user file. The searches share one set of records, whose order decides the
 * expected numbers.
 */
#include "doors/ft/users.h"

#include "doors/ft/user_base.h"
#include "doors/ft/user_records.h"

#include <gtest/gtest.h>

#include "tests/doors/ft/ft_board.h"

namespace ft {
namespace {

using namespace std::string_literals;
using testing::FtBoard;
using testing::UserRecordBytes;

TEST(ProperCase, CapitalisesEachWordAndLowersTheRest) {
    // Only a blank starts a new word, so the letter after an apostrophe is lowered. Bytes above
    // 127 stay as they are and still count as a word's first character: in "\x99ZIL" the Z becomes
    // small.
    const struct {
        std::string typed, proper;
    } cases[] = {
        {"jOHN mcDONALD", "John Mcdonald"},
        {"jane doe", "Jane Doe"},
        {"JANE  DOE", "Jane  Doe"},
        {"o'BRIEN", "O'brien"},
        {"x", "X"},
        {"", ""},
        {"\x8e"
         "SA \x99ZIL",
         "\x8e"
         "sa \x99zil"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProperCase(c.typed), c.proper) << c.typed;
}

TEST(RecordField, EndsAtTheFirstNulOrTakesAllThirtyOneBytes) {
    std::string record = UserRecordBytes("", "Blue Fox");
    // Eight letters, the NUL and three stray bytes make the 12 replaced. The s suffix keeps the
    // NUL, which would otherwise end the literal.
    record.replace(0, 12, "Jane Doe\0XYZ"s);
    EXPECT_EQ(RecordField(record, kNameOffset), "Jane Doe");
    EXPECT_EQ(RecordField(record, kAliasOffset), "Blue Fox");

    const std::string full(31, 'N');
    // The text runs four bytes past the 31 of the field, and none of "tail" may come back.
    record = UserRecordBytes(full + "tail", std::string(31, 'A') + "tail");
    EXPECT_EQ(RecordField(record, kNameOffset), full);
    EXPECT_EQ(RecordField(record, kAliasOffset), std::string(31, 'A'));
}

class FindUserTest : public ::testing::Test {
protected:
    // A user's number is the place of the record counted from 1. The empty record holds place 4,
    // so the full-length name is 5 and the last "Red Fox" is 7.
    void SetUp() override {
        std::string withTail = UserRecordBytes("Ann Lee", "Sly");
        // Puts a NUL and leftover text behind "Ann Lee", so a search that ran past the NUL would
        // miss her.
        withTail.replace(7, 5, "\0Bob "s);
        board.WriteUsers({
            UserRecordBytes("JANE DOE"),
            UserRecordBytes("Jane Doe", "Blue Fox"),
            UserRecordBytes("Tom Hill", "Red Fox"),
            UserRecordBytes(""),  // a deleted user
            UserRecordBytes(kFullName),
            withTail,
            UserRecordBytes("Red Fox"),
        });
    }
    static constexpr const char* kFullName = "Abcdefghijklmnopqrstuvwxyzabcde";  // 31, no NUL
    FtBoard board;
};

TEST_F(FindUserTest, MatchesNamesExactlyThenInAnyCaseAndAliasesOnlyWhenAllowed) {
    // An exact match anywhere goes before a match in any case: "Jane Doe" is 2 although record 1
    // differs only in case. An empty name finds 0, not the empty record 4.
    const struct {
        std::string name;
        bool aliasSwitch;
        int record;
    } cases[] = {
        {"Jane Doe", false, 2},
        {"JANE DOE", false, 1},
        {"jane doe", false, 1},  // no exact match: the first in any case
        {"Red Fox", true, 3},    // an alias before a later name
        {"Red Fox", false, 7},
        {"Blue Fox", true, 2},
        {"Blue Fox", false, 0},
        {"blue fox", true, 2},
        {"BLUE FOX", false, 0},
        {"red fox", true, 3},
        {"rED fOX", false, 7},
        {"Ann Lee", false, 6},
        {"Ann LeeBob", false, 0},
        {kFullName, false, 5},
        {std::string(kFullName).substr(0, 30), false, 0},
        {"", false, 0},
        {"", true, 0},
        {"Nobody", true, 0},
    };
    std::string why;
    const std::optional<UserBase> base = ReadUserBase(
        board.UserFile, [] { return false; }, why);
    ASSERT_TRUE(base) << why;
    for (const auto& c : cases) {
        EXPECT_EQ(FindUser(base->Users, c.name, c.aliasSwitch), c.record)
            << c.name << " alias " << c.aliasSwitch;
    }
}

TEST(FindUser, MissingUserFileFindsNobodyAndStaysMissing) {
    FtBoard board;
    std::string why;
    EXPECT_FALSE(ReadUserBase(
        board.UserFile, [] { return false; }, why));
    EXPECT_EQ(why, "is not there");
    // Looking for the file must not create it.
    EXPECT_FALSE(std::filesystem::exists(board.UserFile));
}

TEST(UserRecords, CountsWholeRecordsOnly) {
    const UserBase base =
        ReadUserRecords(UserRecordBytes("Jane Doe") + UserRecordBytes("Tom Hill").substr(0, 100));
    ASSERT_EQ(base.Users.size(), 1u);
    EXPECT_EQ(base.Users[0].Name, "Jane Doe");
    EXPECT_EQ(base.Notes, std::vector<std::string>{"its last 100 bytes are no whole record"});
}

}  // namespace
}  // namespace ft
