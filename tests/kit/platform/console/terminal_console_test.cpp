/*
 * Drives a TerminalConsole over a real pseudo-terminal: the fixture opens both ends, the console
 * gets the terminal side as input and output, and the test keeps the emulator side to type keys
 * and collect what is painted. Results are checked through termios read back from the terminal
 * side and through the bytes that reach the emulator. Paint timing runs on a fake clock, while the
 * waits for bytes are real polls with a time limit. Each console is a local of its test, so it is
 * gone before the fixture closes the descriptors it was lent.
 */
#include "kit/platform/console/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>

#include "kit/platform/os/descriptor.h"
#include "tests/support/fake_platform.h"

namespace kit {
namespace {

// A pseudo-terminal: the console holds the terminal side, the test plays
// the sysop's terminal emulator on the other.
class TerminalConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        emulator_ = UniqueFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
        ASSERT_GE(emulator_.Get(), 0);
        ASSERT_EQ(::grantpt(emulator_.Get()), 0);
        ASSERT_EQ(::unlockpt(emulator_.Get()), 0);
        // The terminal side can be opened only after grantpt and unlockpt have succeeded. O_NOCTTY
        // keeps it from becoming the test process's controlling terminal.
        terminal_ = UniqueFd(::open(::ptsname(emulator_.Get()), O_RDWR | O_NOCTTY | O_CLOEXEC));
        ASSERT_GE(terminal_.Get(), 0);
    }

    termios Mode() const {
        termios mode{};
        ::tcgetattr(terminal_.Get(), &mode);
        return mode;
    }

    void Type(std::string_view keys) { WriteAll(emulator_.Get(), keys); }

    // The sysop makes the terminal's window this size.
    void Resize(int columns, int rows) {
        // The kernel sends SIGWINCH for this only to the foreground group of that terminal, which
        // the test is not in, so a test that needs the signal raises it itself.
        winsize window{};
        window.ws_col = static_cast<unsigned short>(columns);
        window.ws_row = static_cast<unsigned short>(rows);
        ASSERT_EQ(::ioctl(emulator_.Get(), TIOCSWINSZ, &window), 0);
    }

    // What the console wrote, read until `part` shows up in it.
    std::string ReadShown(std::string_view part) {
        // The text may be split between two reads, so the search covers all that has gathered so
        // far. A timeout or a closed terminal ends the loop too, so callers still have to look for
        // `part` in the result.
        while (shown_.find(part) == std::string::npos) {
            pollfd watch{emulator_.Get(), POLLIN, 0};
            if (::poll(&watch, 1, 10'000) != 1) break;
            char bytes[4096];
            const ssize_t n = ::read(emulator_.Get(), bytes, sizeof bytes);
            if (n <= 0) break;
            shown_.append(bytes, n);
        }
        // Empties the buffer for the next call; bytes that arrived after `part` in the same read
        // are handed out here as well.
        return std::exchange(shown_, {});
    }

    // The next key, once the terminal has something to read.
    std::string NextKey(TerminalConsole& console) {
        // ReadKey returns an empty string when nothing has been typed, so the wait has to happen
        // here first.
        pollfd watch{console.InputFd(), POLLIN, 0};
        if (::poll(&watch, 1, 10'000) != 1) return "(nothing to read)";
        return console.ReadKey();
    }

    testing::FakeClock clock_;
    UniqueFd emulator_;
    UniqueFd terminal_;
    std::string shown_;
};

TEST_F(TerminalConsoleTest, HoldsTheTerminalRawAndGivesItBackAsFound) {
    const termios found = Mode();
    {
        // The inner scope matters: the console's destructor is what puts the mode back before it
        // is read again below.
        TerminalConsole console(terminal_.Get(), terminal_.Get(), clock_);
        const termios raw = Mode();
        EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
        // With ICRNL off Enter arrives as CR, and with IXON off Ctrl-S and Ctrl-Q arrive as keys
        // instead of stopping the output.
        EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
    }
    const termios after = Mode();
    EXPECT_EQ(after.c_lflag, found.c_lflag);
    EXPECT_EQ(after.c_iflag, found.c_iflag);
    EXPECT_EQ(after.c_oflag, found.c_oflag);
}

TEST_F(TerminalConsoleTest, ReadsDecodedKeys) {
    TerminalConsole console(terminal_.Get(), terminal_.Get(), clock_);
    EXPECT_EQ(console.ReadKey(), "");

    Type("\x1b[21~");
    // The explicit length is needed because the key starts with a zero byte; a bare literal would
    // end there and compare as empty.
    EXPECT_EQ(NextKey(console), std::string("\0\x44", 2));  // F10
    Type("\x1bx");
    EXPECT_EQ(NextKey(console), std::string("\0\x2d", 2));  // Alt-X
    Type("\r");
    EXPECT_EQ(NextKey(console), "\r");
    // Nothing follows this ESC: after a moment it is the ESC key.
    Type("\x1b");
    EXPECT_EQ(NextKey(console), "\x1b");
    EXPECT_EQ(console.ReadKey(), "");
}

TEST_F(TerminalConsoleTest, AbsorbedKeysWaitForTheNextRead) {
    TerminalConsole console(terminal_.Get(), terminal_.Get(), clock_);
    Type("ab");
    pollfd watch{console.InputFd(), POLLIN, 0};
    ASSERT_EQ(::poll(&watch, 1, 5000), 1);
    console.Absorb();
    EXPECT_EQ(::poll(&watch, 1, 0), 0);  // quiet again: a wait would sleep
    EXPECT_EQ(console.ReadKey(), "a");
    EXPECT_EQ(console.ReadKey(), "b");
}

TEST_F(TerminalConsoleTest, MergesPaintsThatComeTooCloseUnlessAskedNow) {
    TerminalConsole console(terminal_.Get(), terminal_.Get(), clock_);
    ScreenImage image;
    console.Show(image, false);
    // Takes the first paint off the terminal, so the searches below look at later output.
    ReadShown("\x1b[?25h");

    image.At(0, 0).Character = 'B';
    console.Show(image, false);  // too soon: merged into the next paint
    image.At(0, 0).Character = 'C';
    // The clock did not move between the first two calls; moving it by exactly one interval is
    // enough for the third to paint.
    clock_.Advance(TerminalConsole::kPaintIntervalMs);
    console.Show(image, false);
    const std::string shown = ReadShown("C");
    EXPECT_NE(shown.find('C'), std::string::npos);
    // A painted B would have reached the emulator ahead of the C, so its absence from everything
    // read up to C shows it was skipped.
    EXPECT_EQ(shown.find('B'), std::string::npos);

    image.At(0, 0).Character = 'D';
    console.Show(image, true);
    EXPECT_NE(ReadShown("D").find('D'), std::string::npos);
}

TEST_F(TerminalConsoleTest, ReleaseLeavesThePictureAndReclaimRepaintsIt) {
    TerminalConsole console(terminal_.Get(), terminal_.Get(), clock_);
    ScreenImage image;
    image.At(3, 3).Character = 'Q';
    console.Show(image, true);
    ReadShown("Q");

    // A terminal with room below the picture gets the shell's prompt there.
    winsize size{};
    size.ws_row = 40;
    size.ws_col = 80;
    ASSERT_EQ(::ioctl(terminal_.Get(), TIOCSWINSZ, &size), 0);
    console.Release();
    EXPECT_NE(Mode().c_lflag & ICANON, 0u);
    // poll ignores a negative descriptor, so a wait built on this value leaves the keyboard to the
    // shell.
    EXPECT_EQ(console.InputFd(), -1);
    EXPECT_NE(ReadShown("\x1b[25;1H\r\n").find("\x1b[25;1H\r\n"), std::string::npos);

    console.Reclaim();
    EXPECT_EQ(Mode().c_lflag & ICANON, 0u);
    const std::string repaint = ReadShown("Q");
    // rfind with position 0 asks whether the output starts with this text: attributes reset,
    // cursor home, screen cleared. No Show follows Reclaim, so the Q below is Reclaim's own
    // repaint.
    EXPECT_EQ(repaint.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
    EXPECT_NE(repaint.find('Q'), std::string::npos);
}

TEST_F(TerminalConsoleTest, ATerminalTooSmallShowsWhyUntilItIsMadeLargeEnough) {
    Resize(60, 20);
    TerminalConsole console(terminal_.Get(), terminal_.Get(), clock_);
    ScreenImage image;
    image.At(0, 0).Character = 'P';
    console.Show(image, true);
    const std::string notice = "This door needs an 80x25 screen; yours is 60x20.";
    const std::string shown = ReadShown(notice);
    EXPECT_NE(shown.find(notice), std::string::npos) << shown;
    // The notice itself has no capital P, so finding one could only mean the picture was painted.
    EXPECT_EQ(shown.find('P'), std::string::npos) << "no garbled picture";

    // The new size wakes a wait on the console, and the next paint is whole.
    Resize(80, 25);
    ::raise(SIGWINCH);
    const std::vector<int> fds = console.InputFds();
    ASSERT_EQ(fds.size(), 2u);
    // The second descriptor is the one that turns readable on a resize. Absorb has to empty it, or
    // each later wait would return at once.
    pollfd watch{fds[1], POLLIN, 0};
    EXPECT_EQ(::poll(&watch, 1, 0), 1);
    console.Absorb();
    EXPECT_EQ(::poll(&watch, 1, 0), 0) << "quiet again once taken in";
    console.Show(image, true);
    const std::string repaint = ReadShown("P");
    EXPECT_EQ(repaint.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u) << repaint;
    EXPECT_NE(repaint.find('P'), std::string::npos);
}

TEST_F(TerminalConsoleTest, StopsOfferingInputOnceTheTerminalIsGone) {
    TerminalConsole console(terminal_.Get(), terminal_.Get(), clock_);
    // Closing the emulator side hangs up the terminal. The read meets that first, and from then on
    // no descriptor is offered, since a hung-up one would wake each poll immediately.
    emulator_ = UniqueFd();
    EXPECT_EQ(console.ReadKey(), "");
    EXPECT_EQ(console.InputFd(), -1);
}

}  // namespace
}  // namespace kit
