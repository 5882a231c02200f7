/*
 * Checks that function and Alt keys typed at the door's own console change the session, and that
 * the same keys sent by the caller do not. The first tests call SysopKey directly on a local door;
 * later ones type into the fake console and call DoorGetKey or AwaitKey, so that the key loops
 * pass the key on themselves. The ShellTest cases put a lambda in place of the shell, which looks
 * at the door and moves the fake clock while the key loop waits inside it. Results are read from
 * session fields, the screen, the caller's received bytes and the log.
 */
#include "kit/terminal/sysop_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "kit/platform/os/files.h"
#include "kit/session/status_line.h"
#include "kit/terminal/colour.h"
#include "kit/terminal/input.h"
#include "kit/terminal/output.h"
#include "kit/terminal/screen_save.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::FakeConsole;
using testing::TempDir;
using testing::TestDoor;

std::string Key(int scanCode) {
    return FakeConsole::Extended(scanCode);
}
std::string Colour(int foreground) {
    return AnsiColour(static_cast<float>(foreground), 0);
}

// The five BBS switches in the order PrinterOn, PageBell, CallerAlarm,
// SysopExitAfter, SysopNext.
using Switches = std::array<float, 5>;
// Pointers to members in the order of Switches, so that index i means the same field when values
// are set and when they are read back.
constexpr float DoorSession::*kSwitches[] = {&DoorSession::PrinterOn, &DoorSession::PageBell,
                                             &DoorSession::CallerAlarm,
                                             &DoorSession::SysopExitAfter, &DoorSession::SysopNext};

void SetSwitches(DoorSession& s, const Switches& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        s.*kSwitches[i] = values[i];
}

// Row `row` (1-based) of a picture, trailing blanks removed.
std::string RowOf(const ScreenImage& image, int row) {
    std::string text;
    for (int column = 0; column < kScreenColumns; ++column) {
        text += static_cast<char>(image.At(row - 1, column).Character);
    }
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps round to 0, so the result is
    // empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

Switches SwitchesOf(const DoorSession& s) {
    Switches values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = s.*kSwitches[i];
    return values;
}

TEST(SysopKey, TogglesOnlyTheBoardsOwnValues) {
    // On is -1 and off is 0. F3 takes PrinterOn from 0 to -1, while a PageBell of 1 stays 1 under
    // F4. With 2 in SysopExitAfter, Alt-X leaves the 2 alone but still clears SysopNext.
    const struct {
        int scanCode;
        Switches before, after;
    } cases[] = {
        {61, {0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}},      // F3
        {62, {-1, -1, -1, 0, 0}, {-1, 0, -1, 0, 0}},  // F4
        {65, {0, 0, 0, 0, 0}, {0, 0, -1, 0, 0}},      // F7
        {45, {0, 0, 0, 0, -1}, {0, 0, 0, -1, 0}},     // Alt-X clears SysopNext
        {49, {0, 0, 0, -1, 0}, {0, 0, 0, 0, -1}},     // Alt-N clears SysopExitAfter
        {62, {0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}},       // neither -1 nor 0: left alone
        {45, {0, 0, 0, 2, -1}, {0, 0, 0, 2, 0}},
        {59, {-1, -1, -1, -1, 0}, {-1, -1, -1, -1, 0}},  // F1: no sysop key
        {68, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},          // F10 inside a chat
    };
    for (const auto& c : cases) {
        // A new door for each case, so that no switch carries over from the one before.
        TestDoor t;
        t.StartLocal();
        SetSwitches(t.s, c.before);
        std::int64_t deadline = 0;
        SysopKey(t.door, Key(c.scanCode), deadline);
        EXPECT_EQ(SwitchesOf(t.s), c.after) << "scan code " << c.scanCode;
    }
}

TEST(SysopKey, F4TwiceLeavesPageBellAsItWasRedrawingTheStatusLinesEachTime) {
    TestDoor t;
    t.StartLocal();
    SetSwitches(t.s, {0, -1, 0, 0, 0});
    // SetSwitches writes the fields without drawing, so the lines are drawn here to have (B) on
    // row 24 before the first key.
    DrawStatusLine(t.door);
    ASSERT_NE(t.Row(24).find("(B)"), std::string::npos);
    std::int64_t deadline = 0;

    // The test draws nothing after this, so the B can only go from the brackets if the key itself
    // redraws the line.
    SysopKey(t.door, Key(62), deadline);
    EXPECT_EQ(t.s.PageBell, 0);
    EXPECT_NE(t.Row(24).find("()"), std::string::npos) << t.Row(24);

    SysopKey(t.door, Key(62), deadline);
    EXPECT_EQ(t.s.PageBell, -1);
    EXPECT_NE(t.Row(24).find("(B)"), std::string::npos) << t.Row(24);
}

TEST(SysopKey, AltXAndAltNShowOnTheStatusLines) {
    TestDoor t;
    t.StartLocal();
    std::int64_t deadline = 0;
    SysopKey(t.door, Key(45), deadline);
    // substr counts from 0, so the letter stands in column 73, right before the time.
    EXPECT_EQ(t.Row(25).substr(72, 6), "X12:00");
    // Alt-N clears what Alt-X set, so N takes the place of X in the same column.
    SysopKey(t.door, Key(49), deadline);
    EXPECT_EQ(t.Row(25).substr(72, 6), "N12:00");
}

TEST(SysopKey, ComeFromTheLocalKeyboardInBothKeyLoops) {
    TestDoor t;
    t.StartRemote(0);
    const std::int64_t start = t.os.clock.NowMs();
    t.os.console.Type(Key(62));
    // The caller's x is set a second after the start, so the loop has to deal with F4 and then go
    // on waiting.
    t.Caller().Feed("x", start + 1000);
    // This call returns on x without a Return; the tests that pass 0 in place of -1 end their text
    // with one.
    DoorGetKey(t.door, "", 0, -1, 14);
    EXPECT_EQ(t.s.InputLine, "x");
    EXPECT_EQ(t.s.PageBell, -1);

    // The second F4 takes PageBell from -1 back to 0, which shows that AwaitKey's loop handles the
    // key as well.
    t.os.console.Type(Key(62));
    t.Caller().Feed("y", start + 2000);
    EXPECT_EQ(AwaitKey(t.door), "y");
    EXPECT_EQ(t.s.PageBell, 0);
}

TEST(SysopKey, TheCallersBytesAreOrdinaryKeys) {
    TestDoor t;
    t.StartRemote(0);
    // Drops what the door sent while starting, so that the comparison below sees the echo alone.
    t.TakeReceived();
    // F4, F10, Alt-X, character 0 with F4's scan code, F8, F5.
    const std::string bytes =
        "\x1bOS"
        "\x1b[21~"
        "\x1bx" +
        std::string("\0>", 2) + "\x1b[19~\x1b[15~";
    t.CallerTypes(bytes + "\r");

    DoorGetKey(t.door, "", 0, 0, 14);

    // The caller's function keys are keys of the caller's own, neither text
    // nor the sysop's; ESC x is ESC and x, character 0 alone nothing.
    EXPECT_EQ(t.s.InputLine, "\x1bx>");
    EXPECT_EQ(SwitchesOf(t.s), (Switches{0, 0, 0, 0, 0}));
    // The echo is just the characters kept and the line end, so the keys left out send nothing
    // back either.
    EXPECT_EQ(t.TakeReceived(), t.s.InputLine + "\r\n");

    // The length 6 counts the zero byte; without it the string would stop there and lose the last
    // two characters.
    t.CallerTypes(std::string("a\x1bOS\0>", 6));
    EXPECT_EQ(AwaitKey(t.door), "a");
    // '>' is character 62, the scan code of F4, so ESC O S comes out as a zero byte and that code.
    // The zero byte and '>' that the caller sent as they stand give only '>'.
    EXPECT_EQ(AwaitKey(t.door), std::string("\0>", 2)) << "F4 reaches the door as the caller's";
    EXPECT_EQ(AwaitKey(t.door), ">");
    EXPECT_EQ(t.s.PageBell, 0);
}

TEST(SysopKey, F8SendsTheCallerBackToTheBoardThroughCloseDoor) {
    TestDoor t;
    t.StartRemote(1);
    t.TakeReceived();
    t.os.console.Type(Key(66));

    // F8 ends the door inside DoorGetKey, so the call is made under Run, which hands back the exit
    // code.
    const auto code = t.Run([&] { DoorGetKey(t.door, "", 0, 0, 14); });

    ASSERT_EQ(code, 0);
    const std::string got = t.TakeReceived();
    // Three line ends take the cursor from row 1 to row 4, where the local screen is checked
    // below.
    const std::size_t sent =
        got.find("\r\n\r\n\r\n" + Colour(12) + "Sysop requested you return to Test Board...\a\r\n");
    ASSERT_NE(sent, std::string::npos) << got;
    // The line stays up for the closing texts.
    EXPECT_LT(sent, got.find("Closing Door "));
    EXPECT_LT(sent, got.find("Returning you to Test Board"));
    EXPECT_EQ(t.s.BaudRate, 38400);
    EXPECT_EQ(t.Caller().restores, 1);  // the port closed
    EXPECT_EQ(t.Row(4), "Sysop requested you return to Test Board...");
    EXPECT_EQ(t.Attribute(4, 1), 12);
}

// The sysop's actions go into the door log, and so does the end they make.
TEST(SysopKey, ActionsAndTheirEndAreLogged) {
    TempDir dir;
    TestDoor t;
    t.StartRemote(1);
    t.door.LogPath = dir.Path("door.log").string();
    // Nothing to write back into: that is logged too.
    t.s.DropFilePath = dir.Path("gone/DOOR.SYS").string();
    t.os.console.Type(Key(61));  // F3
    t.os.console.Type(Key(68));  // F10
    // Escape ends the chat that F10 opens, and so has to be queued before F8.
    t.os.console.Type("\x1b");
    t.os.console.Type(Key(66));  // F8

    EXPECT_EQ(t.Run([&] { DoorGetKey(t.door, "", 0, 0, 14); }), 0);

    // A log that cannot be read counts as empty text and fails the comparison below.
    const std::string log = dir.ReadFile("door.log").value_or("");
    std::string events;
    // Each pass takes one log line and keeps what follows the process number, which differs from
    // run to run. " pid " has five characters, so the number starts at pid + 5 and the next space
    // ends it: from "pid 42 sysop chat ended" it keeps "sysop chat ended" and the line end.
    for (std::size_t at = 0; at < log.size(); at = log.find('\n', at) + 1) {
        const std::size_t pid = log.find(" pid ", at);
        const std::size_t event = log.find(' ', pid + 5) + 1;
        events += log.substr(event, log.find('\n', at) + 1 - event);
    }
    EXPECT_EQ(events,
              "sysop toggled printer on\n"
              "sysop chat started\n"
              "sysop chat ended\n"
              "sysop sent the caller back (F8)\n"
              "write-back failure: Could not write back ( " +
                  t.s.DropFilePath + " )!\n" + "end sysop's F8, 0 minutes used\n");
}

// GW40.BSV goes to the current directory: each shell test gets its own.
class ShellTest : public ::testing::Test {
protected:
    // The old directory is recorded before the move, and the door starts after it, so the door
    // runs wholly in the new one.
    ShellTest() : found_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir_.Path());
        t.StartRemote(1);
    }
    // A destructor's body runs before the members are destroyed, so the process has left the
    // temporary directory by the time dir_ goes.
    ~ShellTest() override { std::filesystem::current_path(found_); }

    TestDoor t;

private:
    TempDir dir_;
    std::filesystem::path found_;
};

TEST_F(ShellTest, F5RunsTheShellWithTheScreenSavedAndThePortHeld) {
    DoorPrint(t.door, "Before the shell", 0, 1, 13);
    t.TakeReceived();
    const float deadline = t.s.SessionDeadline;
    // The lambda fills these while the shell runs, and the checks read them after DoorGetKey has
    // returned.
    ScreenImage atShell, shownAtShell;
    std::optional<std::string> saved;
    std::string sentAtShell;
    int waitingDuringShell = -1;
    t.os.shell = [&] {
        atShell = t.door.Screen.Image();
        // The door's own picture and the one last given to the console are kept apart: the second
        // proves that the sysop could see the message before the shell began.
        shownAtShell = t.os.console.lastShown;
        saved = ReadWholeFile(kScreenSaveFile);
        // Copied without being taken, so the text read after the shell begins with these bytes
        // again.
        sentAtShell = t.Caller().received;
        // What the caller sends meanwhile waits on the line.
        t.Caller().Feed("ok\r");
        t.door.Com.Pump();
        t.door.Com.ComRxCount(1, waitingDuringShell);
        // The shell paints the screen over; the door's cursor stays.
        int row = 0, column = 0;
        t.door.Screen.ScrGetCursor(1, row, column);
        t.door.Screen.ScrClear(1);
        t.door.Screen.ScrWrite(1, "$ ls");
        t.door.Screen.ScrLocate(1, row, column);
        t.os.clock.Advance(120'000);
        return 0;
    };
    t.os.console.Type(Key(63));

    DoorGetKey(t.door, "", 0, 0, 14);

    // The prompt is empty, so only its colour changes reach the caller: the 14 passed to
    // DoorGetKey, then 11 twice.
    const std::string prompt = Colour(14) + Colour(11) + Colour(11);
    EXPECT_EQ(sentAtShell,
              prompt + "\r\n\r\n" + Colour(11) + "Sysop has exited to DOS, please wait...\r\n");
    EXPECT_EQ(RowOf(shownAtShell, 4), "Sysop has exited to DOS, please wait...");
    // Zero although three bytes were fed and pumped: the port is held and takes nothing in until
    // the shell ends. They then arrive as the input line "ok".
    EXPECT_EQ(waitingDuringShell, 0);
    EXPECT_EQ(t.TakeReceived(),
              sentAtShell + "\r\n\r\n" + Colour(11) + "Thank you for waiting!\r\n" + "ok\r\n");
    EXPECT_EQ(t.s.InputLine, "ok");

    // GW40.BSV held the segment, the cursor and the cells while the shell ran.
    ASSERT_TRUE(saved.has_value());
    // The segment B800 is stored low byte first, then the cursor's row and column in one byte
    // each.
    std::string file{'\x00', '\xB8', static_cast<char>(atShell.CursorRow),
                     static_cast<char>(atShell.CursorColumn)};
    // Every cell adds its character and then its attribute, so the file has 4 bytes plus two for
    // each cell.
    for (const ScreenCell& cell : atShell.Cells) {
        file += static_cast<char>(cell.Character);
        file += static_cast<char>(cell.Attribute);
    }
    EXPECT_EQ(*saved, file);
    EXPECT_FALSE(PathExists(kScreenSaveFile));

    // Cell for cell as before, but for the lines written after the shell.
    EXPECT_EQ(t.Row(7), "Thank you for waiting!");
    EXPECT_EQ(t.Row(8), "ok");
    for (int row = 0; row < 23; ++row) {
        // Rows count from 0 here, so 6 and 7 are the rows 7 and 8 checked above. The loop stops
        // before rows 24 and 25, which hold the status lines.
        if (row == 6 || row == 7) continue;
        for (int column = 0; column < 80; ++column) {
            ASSERT_EQ(t.door.Screen.Image().At(row, column), atShell.At(row, column))
                << "row " << row + 1 << " column " << column + 1;
        }
    }
    // The time in the shell is the caller's.
    EXPECT_EQ(t.s.SessionDeadline, deadline);
    EXPECT_EQ(t.s.TimeCredit, 0);
}

TEST_F(ShellTest, AScreenSaveSpoiltInTheShellLeavesTheScreenAsTheShellLeftIt) {
    t.os.shell = [&] {
        t.door.Screen.ScrWrite(1, "$ ls");
        // Five bytes are one more than the segment and cursor take, far too few for a screen, so
        // there is no picture to put back.
        ReplaceWhole(kScreenSaveFile, "short");
        return 0;
    };
    t.os.console.Type(Key(63));
    // The Return lets DoorGetKey come back once the shell is over.
    t.CallerTypes("\r");

    DoorGetKey(t.door, "", 0, 0, 14);

    EXPECT_EQ(t.Row(3), "Sysop has exited to DOS, please wait...");
    EXPECT_EQ(t.Row(4), "$ ls");
    // The shell's text left the cursor on row 4, and two line ends lead from there to row 6.
    EXPECT_EQ(t.Row(6), "Thank you for waiting!");
    EXPECT_FALSE(PathExists(kScreenSaveFile));
}

TEST_F(ShellTest, TheInactivityLimitStartsAgainAfterTheShell) {
    const std::int64_t start = t.os.clock.NowMs();
    t.s.GoodbyeColour1 = -1;  // no sign-off and its pauses
    t.os.shell = [&] {
        t.os.clock.Advance(250'000);
        return 0;
    };
    t.os.console.Type(Key(63));

    const auto code = t.Run([&] { DoorGetKey(t.door, "", 0, 0, 14); });

    ASSERT_TRUE(code.has_value());
    // The whole 300 seconds run again from the end of the shell, 550 seconds after the start.
    // Counted from the start of the wait, they would have run out 50 seconds after the shell.
    EXPECT_EQ(t.os.clock.NowMs(), start + 250'000 + 300'000);
    EXPECT_NE(t.TakeReceived().find("Sorry, but your keyboard time has expired!"),
              std::string::npos);
}

}  // namespace
}  // namespace kit
