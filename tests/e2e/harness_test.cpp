// The harness itself, with /bin/sh and friends standing in for a door.

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "tests/support/pipe_process.h"
#include "tests/support/socket_pair_peer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

// Runs the test support against stock programs small enough that their outcome is known. The
// screen emulator is fed bytes directly and the key strings are compared with what libvterm
// produces; after that, real commands are started on ptys, socket pairs and pipes, mostly through
// Shell, which hands a whole script to /bin/sh -c. The program runs on its own time, so a session
// test waits for text before it looks at the screen and asks for the exit status last.
Command Shell(std::string script) {
    return Command{{"/bin/sh", "-c", std::move(script)}};
}

// Bold adds 8 to a foreground of 30 to 37: 1;33 is 3 + 8 = 11, while plain 33 stays 3. Bold leaves
// the background alone, so 44 under bold is still 4; 95 and 100 are bright by themselves, 13 and
// 8. A reset, or a colour from the 256 palette such as 200, reads as no colour at all.
TEST(VtScreen, ReadsColoursAsTheSixteenOfABbsTerminal) {
    const struct {
        const char* bytes;
        std::optional<int> foreground;
        std::optional<int> background;
        bool bold;
        bool blink;
    } cases[] = {
        {"\033[1;33mHi", 11, std::nullopt, true, false},
        {"\033[33mHi", 3, std::nullopt, false, false},
        {"\033[34;47mHi", 4, 7, false, false},
        {"\033[5;1;31;44mHi", 9, 4, true, true},
        {"\033[95;100mHi", 13, 8, false, false},
        {"\033[1;33m\033[0mHi", std::nullopt, std::nullopt, false, false},
        {"\033[38;5;200mHi", std::nullopt, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        VtScreen screen;
        screen.Feed(c.bytes);
        // Rows and columns count from 1, so this is the second character: the attributes must hold
        // beyond the first one.
        const VtCell cell = screen.Cell(1, 2);
        // The + 1 skips the escape byte, so a failure message prints the sequence as text and does
        // not colour the tester's terminal.
        EXPECT_EQ(cell.CodePoint, U'i') << c.bytes + 1;
        EXPECT_EQ(cell.Foreground, c.foreground) << c.bytes + 1;
        EXPECT_EQ(cell.Background, c.background) << c.bytes + 1;
        EXPECT_EQ(cell.Bold, c.bold) << c.bytes + 1;
        EXPECT_EQ(cell.Blink, c.blink) << c.bytes + 1;
    }
}

TEST(VtScreen, KeepsRowsAsUtf8AndTracksTheCursor) {
    VtScreen screen(25, 80);
    screen.Feed("\033[5;10H\xe2\x96\x91X \033[6;1Hnext");
    // The nine cells never written read as blanks, and the blank sent after the X is dropped from
    // the end of the row.
    EXPECT_EQ(screen.Row(5), std::string(9, ' ') + "\xe2\x96\x91X");
    // 79 cells of one byte and one of three make 82 bytes.
    EXPECT_EQ(screen.Row(5, Blanks::Keep).size(), 80u + 2);  // one three-byte character
    EXPECT_EQ(screen.Cell(5, 10).CodePoint, U'\u2591');
    EXPECT_EQ(screen.Cell(5, 9).CodePoint, U' ');
    // The position is row, then column; four letters from column 1 leave the cursor in column 5.
    EXPECT_EQ(screen.Cursor(), (VtPosition{6, 5}));
    EXPECT_FALSE(screen.Contains("X next")) << "a text never spans rows";
    // The search sees the blank at the end of the row that Row(5) trims away.
    EXPECT_TRUE(screen.Contains("\xe2\x96\x91X "));
}

// As in xterm, a form feed clears nothing: it moves down a line.
TEST(VtScreen, PassesOverAFormFeedAsXtermDoes) {
    VtScreen screen(25, 80);
    screen.Feed("old\fnew");
    EXPECT_EQ(screen.Row(1), "old");
    // The column is kept on the way down: "old" left the cursor in column 4, so three blanks come
    // first.
    EXPECT_EQ(screen.Row(2), "   new");
}

TEST(XtermKeys, MatchWhatATerminalSends) {
    // libvterm's keyboard speaks like an xterm.
    std::unique_ptr<VTerm, decltype(&vterm_free)> terminal(vterm_new(25, 80), &vterm_free);
    // The 1 asks for a hard reset, so the keyboard starts from the default modes and not from
    // whatever the state held.
    vterm_state_reset(vterm_obtain_state(terminal.get()), 1);
    // Returns the bytes the emulated keyboard emits while press runs. The callback points at a
    // string local to this call, so keys may be pressed only inside sent, which installs a new
    // target each time.
    const auto sent = [&](auto press) {
        std::string bytes;
        vterm_output_set_callback(
            terminal.get(),
            [](const char* s, size_t n, void* out) {
                // A C callback cannot capture, so the string travels as the user pointer.
                // Appending keeps a sequence whole even if it comes in pieces.
                static_cast<std::string*>(out)->append(s, n);
            },
            &bytes);
        press();
        return bytes;
    };
    // The range crosses two forms: F1 to F4 are ESC O and a letter, from F5 on a number in CSI
    // form, which jumps from 15 for F5 to 17 for F6.
    for (int number = 1; number <= 10; ++number) {
        EXPECT_EQ(keys::Function(number), sent([&] {
                      vterm_keyboard_key(terminal.get(),
                                         static_cast<VTermKey>(VTERM_KEY_FUNCTION(number)),
                                         VTERM_MOD_NONE);
                  }))
            << "F" << number;
    }
    for (char letter : {'a', 'x', 'Z'}) {
        // Alt is sent as ESC before the letter, whose case must survive.
        EXPECT_EQ(keys::Alt(letter), sent([&] {
                      vterm_keyboard_unichar(terminal.get(), static_cast<uint32_t>(letter),
                                             VTERM_MOD_ALT);
                  }))
            << letter;
    }
    EXPECT_EQ(keys::kEnter,
              sent([&] { vterm_keyboard_key(terminal.get(), VTERM_KEY_ENTER, VTERM_MOD_NONE); }));
    EXPECT_EQ(keys::kEscape,
              sent([&] { vterm_keyboard_key(terminal.get(), VTERM_KEY_ESCAPE, VTERM_MOD_NONE); }));
}

TEST(TerminalSession, ShowsColouredOutput) {
    // The doubled backslash leaves \033 for the shell's printf, which makes the escape byte of it.
    TerminalSession session(Shell("printf '\\033[1;33mHi'"));
    ASSERT_TRUE(session.WaitForText("Hi")) << session.Dump();
    EXPECT_EQ(session.Screen().Row(1), "Hi");
    EXPECT_EQ(session.Screen().Cell(1, 1).Foreground, 11);
    EXPECT_EQ(session.Screen().Cell(1, 2).Foreground, 11);
    EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(0));
    // Received holds the raw stream with its escapes, where the screen holds only their effect.
    EXPECT_EQ(session.Received(), "\033[1;33mHi");
}

TEST(TerminalSession, KeysReachTheProgram) {
    // The terminal echoes what is typed, so the prefixes "got:" and "then:" tell the program's
    // answer from the echo. The second read starts only after the first answer, which proves that
    // keys still arrive in mid-run.
    TerminalSession session(Shell("read line; echo \"got:$line\"; read more; echo \"then:$more\""));
    ASSERT_TRUE(session.Send("abc" + std::string(keys::kEnter)));
    ASSERT_TRUE(session.WaitForText("got:abc")) << session.Dump();
    ASSERT_TRUE(session.Send("def\r"));
    ASSERT_TRUE(session.WaitForText("then:def")) << session.Dump();
    EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(0));
    EXPECT_FALSE(session.WaitForText("never there")) << "the output has ended";
}

// A door asks the caller's terminal where its cursor is to tell ANSI from
// plain callers; the emulator must answer.
TEST(TerminalSession, AnswersCursorPositionQueries) {
    // The reply ends in R with no newline, so the terminal must be raw or dd would never get it;
    // -echo keeps it off the screen. ESC [ 3 ; 5 R is six bytes, hence count=6.
    TerminalSession session(
        Shell("stty raw -echo; printf '\\033[3;5H\\033[6n'; r=$(dd bs=1 count=6 2>/dev/null); "
              "[ \"$r\" = \"$(printf '\\033[3;5R')\" ] && echo answered"));
    ASSERT_TRUE(session.WaitForText("answered")) << session.Dump();
}

TEST(TerminalSession, GivesTheProgramItsTerminalEnvironmentAndDirectory) {
    TempDir dir;
    // Writing to /dev/tty works only if the pty is the program's controlling terminal, which
    // standard output alone would not show.
    Command command = Shell("echo \"$TERM $NODE $(stty size) $(pwd)\" > /dev/tty");
    command.WorkDir = dir.Path().string();
    // NODE is given twice on purpose: the later value has to win.
    command.Environment = {{"NODE", "1"}, {"NODE", "2"}};
    TerminalSession session(command, {30, 100});
    // The canonical path matches pwd even where the temporary directory lies behind a symbolic
    // link. The text must fit one row: 15 characters go before the path, which leaves it 85 of the
    // 100 columns.
    const std::string expected =
        "xterm 2 30 100 " + std::filesystem::canonical(dir.Path()).string();
    ASSERT_TRUE(session.WaitForText(expected)) << session.Dump();
    EXPECT_EQ(session.WaitForExit(), ExitStatus::Exited(0));
}

// The last script has the shell signal itself, so a death by signal must be told apart from an
// exit code.
TEST(PtyProcess, ReportsHowTheProgramEnded) {
    const struct {
        std::string script;
        ExitStatus status;
    } cases[] = {
        {"exit 0", ExitStatus::Exited(0)},
        {"exit 3", ExitStatus::Exited(3)},
        {"kill -TERM $$", ExitStatus::KilledBy(SIGTERM)},
    };
    for (const auto& c : cases) {
        PtyProcess process(Shell(c.script));
        EXPECT_EQ(process.WaitExit(), c.status) << c.script;
    }
}

TEST(PtyProcess, KillsAndHangsUp) {
    PtyProcess killed(Command{{"cat"}});
    // A zero timeout only polls; an empty result means there is no status yet.
    EXPECT_FALSE(killed.WaitExit(milliseconds(0))) << "still running";
    killed.Kill(SIGKILL);
    EXPECT_EQ(killed.WaitExit(), ExitStatus::KilledBy(SIGKILL));

    // A reader may see EIO before the signal lands; a sleeper only gets the
    // signal.
    PtyProcess hungUp(Command{{"sleep", "1000"}});
    hungUp.HangUp();
    EXPECT_EQ(hungUp.WaitExit(), ExitStatus::KilledBy(SIGHUP));
}

TEST(PtyProcess, KillsAProgramStillRunningWhenItGoes) {
    pid_t pid;
    {
        PtyProcess process(Command{{"sleep", "1000"}});
        pid = process.Pid();
        // Signal 0 delivers nothing and only checks that the process exists.
        ASSERT_EQ(::kill(pid, 0), 0);
    }
    // Had the destructor killed without waiting, this would return the pid of the zombie; with the
    // program still running it would return 0. Only -1 with ECHILD shows that it was both ended
    // and reaped.
    EXPECT_EQ(::waitpid(pid, nullptr, WNOHANG), -1) << "already reaped";
    EXPECT_EQ(errno, ECHILD);
}

// A failed start has to surface in the constructor, not as an odd exit status later.
TEST(PtyProcess, RefusesAProgramThatCannotRun) {
    EXPECT_THROW(PtyProcess{Command{{"/nonexistent/door"}}}, std::system_error);
    EXPECT_THROW(PtyProcess{Command{{"no-such-door-program"}}}, std::runtime_error);
    // Here the program exists but its working directory does not. The extra parentheses keep the
    // comma in the braces from splitting the macro's argument.
    EXPECT_THROW((PtyProcess{Command{{"/bin/true"}, "/nonexistent"}}), std::system_error);
}

class SocketPair : public ::testing::TestWithParam<SocketPairPeer (*)()> {};

// The door gets its end as descriptor 3, as with SOCKET=3.
TEST_P(SocketPair, CarriesBytesBothWays) {
    // The parameter is a factory function: the first call fetches it, the second makes the
    // connected pair.
    SocketPairPeer caller = GetParam()();
    Command command = Shell("read line <&3; echo \"got:$line\" >&3; echo done");
    command.Inherited = {{caller.ChildFd(), 3}};
    TerminalSession console(command);
    // Must come after the session has started, as the program inherits this descriptor. Were it
    // left open here, the socket would not end with the program and ReadAll below would see no
    // end.
    caller.CloseChildEnd();

    ASSERT_TRUE(caller.Write("hello\r\n"));
    // The shell's read strips only the newline; the carriage return stays in $line and comes back
    // before echo's own newline.
    EXPECT_EQ(caller.ReadUntil("\n"), "got:hello\r\n");
    ASSERT_TRUE(console.WaitForText("done")) << console.Dump();
    EXPECT_EQ(caller.ReadAll(), "");
    EXPECT_TRUE(caller.Ended()) << "the door's exit closed its end";
    EXPECT_EQ(console.WaitForExit(), ExitStatus::Exited(0));
}

// The names follow the order of the values by index. A third kind needs a name of its own here,
// since it would also be called Tcp.
INSTANTIATE_TEST_SUITE_P(Kinds, SocketPair,
                         ::testing::Values(&SocketPairPeer::Unix, &SocketPairPeer::Tcp),
                         [](const auto& info) { return info.index == 0 ? "Unix" : "Tcp"; });

TEST(PipeProcess, CarriesStandardInputAndOutput) {
    PipeProcess process(Command{{"cat"}});
    ASSERT_TRUE(process.Write("line one\nline two\n"));
    EXPECT_EQ(process.ReadUntil("\n"), "line one\n");
    // A read that fails must not consume what has arrived: "line two" is still there for ReadAll.
    EXPECT_EQ(process.ReadUntil("three", milliseconds(0)), std::nullopt);
    // cat ends only at the end of its input, so without this ReadAll would go on waiting.
    process.CloseInput();
    EXPECT_EQ(process.ReadAll(), "line two\n");
    EXPECT_TRUE(process.Ended());
    EXPECT_EQ(process.WaitExit(), ExitStatus::Exited(0));
    EXPECT_FALSE(process.Write("late")) << "nobody reads any more";
}

TEST(PipeProcess, KeepsStandardErrorApartOrDiscardsIt) {
    const std::string script = "echo oops >&2; echo fine";
    PipeProcess piped(Shell(script), StandardError::Piped);
    EXPECT_EQ(piped.ReadAll(), "fine\n");
    EXPECT_EQ(piped.ErrorOutput(), "oops\n");

    PipeProcess discarded(Shell(script), StandardError::Discarded);
    EXPECT_EQ(discarded.ReadAll(), "fine\n");
    EXPECT_EQ(discarded.ErrorOutput(), "");
    EXPECT_EQ(discarded.WaitExit(), ExitStatus::Exited(0));
}

TEST(PipeProcess, HasNoTerminal) {
    // The failed redirection ends the shell that runs exec, so it stands in a subshell and the
    // outer one lives to echo no-tty.
    PipeProcess process(
        Shell("[ -t 0 ] || [ -t 1 ] || echo none; (exec </dev/tty) 2>/dev/null || echo no-tty"));
    EXPECT_EQ(process.ReadAll(), "none\nno-tty\n");
}

TEST(PipeProcess, GivesTheProgramOnlyTheDescriptorsItIsHanded) {
    const UniqueFd leaky(::dup(STDERR_FILENO));  // without close-on-exec
    const UniqueFd handed(::dup(STDERR_FILENO));
    // The trailing : keeps the shell from replacing itself with ls, whose own descriptor for the
    // directory would then show up in the list.
    Command command = Shell("ls /proc/$$/fd; :");
    command.Inherited = {{handed.Get(), 7}};
    PipeProcess process(command);
    EXPECT_EQ(process.ReadAll(), "0\n1\n2\n7\n");
}

// Each descriptor lands where it is asked even when its number is another's
// source.
TEST(PipeProcess, HandsOverDescriptorsWhoseNumbersCross) {
    SocketPairPeer first = SocketPairPeer::Unix();
    SocketPairPeer second = SocketPairPeer::Unix();
    const int a = first.ChildFd();
    const int b = second.ChildFd();
    if (std::max(a, b) > 9) GTEST_SKIP() << "the shell names descriptors 0-9 only";
    // The script writes to the numbers as the program sees them: the first pair's end now sits at
    // b and the second's at a. With 4 and 6, copying 4 onto 6 outright would destroy the source of
    // the other copy.
    Command command =
        Shell("echo first >&" + std::to_string(b) + "; echo second >&" + std::to_string(a));
    command.Inherited = {{a, b}, {b, a}};
    PipeProcess process(command);
    first.CloseChildEnd();
    second.CloseChildEnd();
    EXPECT_EQ(first.ReadAll(), "first\n");
    EXPECT_EQ(second.ReadAll(), "second\n");
}

TEST(TempDir, WritesReadsCopiesAndCleansUp) {
    // Declared outside the block, so that the path outlives the directories and can be checked
    // after they are gone.
    std::filesystem::path kept;
    {
        TempDir board;
        kept = board.Path();
        // The data directory does not exist yet; writing the file has to create it.
        board.WriteFile("data/yarns.txt", "one\r\ntwo\r\n");
        EXPECT_EQ(board.ReadFile("data/yarns.txt"), "one\r\ntwo\r\n");
        EXPECT_EQ(board.ReadFile("missing.txt"), std::nullopt);

        TempDir node;
        node.CopyTree(board.Path(), "board");
        EXPECT_EQ(node.ReadFile("board/data/yarns.txt"), "one\r\ntwo\r\n");
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
}  // namespace kit::testing
