/*
 * Pins down the answers of the DOS-style helpers: share and retry settings, file lookup, day of
 * the week and in-place text changes. The lookup tests work on a real directory made for each
 * test, and the day test on a clock set by hand. The text helpers change the string they are
 * given, so each case works on its own copy or a fresh value.
 */
#include "kit/drivers/dos_helpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/fake_platform.h"

namespace kit {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

TEST(DosShareLoaded, AnswersInstalled) {
    EXPECT_EQ(DosShareLoaded(), -1);
}

// The setting outlives the call, so the test ends by setting 3 and 1 for whatever runs later in
// the process.
TEST(DosSetRetries, KeepsWhatWasSetUntilPutBack) {
    DosSetRetries(5, 2);
    EXPECT_EQ(DosRetryCount(), 5);
    EXPECT_EQ(DosRetryPause(), 2);
    DosSetRetries(3, 1);
    EXPECT_EQ(DosRetryCount(), 3);
    EXPECT_EQ(DosRetryPause(), 1);
}

class DosFindFirstTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's directory.
        root = fs::temp_directory_path() / ("dos_find_first_" + std::to_string(::getpid()));
        fs::create_directories(root / "Data");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test looks for it.
        std::ofstream(root / "Data" / "yarns.txt") << "story\r\n";
    }
    void TearDown() override { fs::remove_all(root); }

    // Only the tail is spelt the DOS way; the root keeps the host's own case and slashes.
    std::string Dos(const std::string& tail) const { return root.string() + tail; }

    fs::path root;
};

TEST_F(DosFindFirstTest, FindsFilesAndDirectoriesTheWayDosNamesThem) {
    const struct {
        std::string path;
        int answer;
    } cases[] = {
        {Dos("/Data/yarns.txt"), 0},   {Dos("\\DATA\\YARNS.TXT"), 0},    {Dos("\\data"), 0},
        {Dos("\\DATA\\yarns.log"), 2}, {Dos("\\Nowhere\\yarns.txt"), 2}, {"", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DosFindFirst(c.path), c.answer) << c.path;
}

TEST(DosDayOfWeek, CountsFromSunday) {
    const struct {
        int year, month, day;
        int answer;
    } cases[] = {
        {2024, 6, 9, 1},
        {2024, 6, 12, 4},
        {2024, 6, 15, 7},
        {2000, 2, 29, 3},
    };
    testing::FakeClock clock;
    for (const auto& c : cases) {
        // One second before midnight, so an answer that slipped into the next day would show.
        clock.Set(c.year, c.month, c.day, 23, 59, 59);
        EXPECT_EQ(DosDayOfWeek(clock), c.answer) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(TextHelpers, ChangeEveryCharacterWithAByte) {
    std::string text = "Door Kit\xE9";
    TextAndByte(text, 0xDF);
    // 0xDF clears bit 0x20: letters turn upper case, the blank becomes a zero byte and 0xE9
    // becomes 0xC9. The s suffix keeps the text after that zero in the comparison.
    EXPECT_EQ(text, "DOOR\0KIT\xC9"s);
    text = "AB\x80";
    TextOrByte(text, 0x21);
    EXPECT_EQ(text, "ac\xA1");
    text = "ab\xFF";
    TextXorByte(text, 0xFF);
    EXPECT_EQ(text, "\x9E\x9D\0"s);
}

// For "abcd" the two key bytes take turns: 0x61 ^ 0x01 ^ 0x80 is 0xE0, and 0x62 ^ 0x02 ^ 0x80 is
// 0xE0 too.
TEST(TextXorKey, CombinesWithTheRepeatingKeyAndBitSeven) {
    const struct {
        std::string text, key, result;
    } cases[] = {
        {"A", "a", std::string(1, '\xA0')},  // 0x41 ^ 0x61 ^ 0x80
        {"abcd", "\x01\x02", "\xE0\xE0\xE2\xE6"},
        {"abc", "", "abc"},
        {"", "key", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        TextXorKey(text, c.key);
        EXPECT_EQ(text, c.result) << c.text;
        TextXorKey(text, c.key);
        EXPECT_EQ(text, c.text) << "twice gives back " << c.text;
    }
}

TEST(TextReverse, TurnsTheTextAround) {
    for (const auto& [text, reversed] : {std::pair<std::string, std::string>{"abc", "cba"},
                                         {"x", "x"},
                                         {"", ""},
                                         {"a\0z"s, "z\0a"s}}) {
        std::string changed = text;
        TextReverse(changed);
        EXPECT_EQ(changed, reversed);
    }
}

}  // namespace
}  // namespace kit
