/*
 * Runs the platform layer on real pipes, terminals, sockets and signals of the test process
 * itself. Most waits get a deadline a minute away and pass by returning before it, so a missed
 * wake-up shows as a slow failure and not as a hang. The platform object takes over signal
 * handlers while it lives, and some tests also swap the standard descriptors; both belong to the
 * whole process, so these tests cannot share it with others running at the same time.
 */
#include "kit/platform/real_platform.h"

#include <fcntl.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <thread>

#include "kit/platform/os/descriptor.h"
#include "tests/support/descriptor_pipe.h"

namespace kit {
namespace {

// A line that is nothing but a descriptor to wait on.
class DescriptorLine : public LineDevice {
public:
    // The descriptor is only borrowed: the test's pipe closes it and must outlive the line.
    explicit DescriptorLine(int fd) : fd_(fd) {}
    void Open(const LineSettings&) override {}
    void Restore() override {}
    std::size_t Read(std::span<char>) override { return 0; }
    std::size_t Write(std::string_view) override { return 0; }
    ModemLines Modem() override { return {}; }
    void SetDtr(bool) override {}
    void SetRts(bool) override {}
    void SetCtsFlow(bool) override {}
    int Fd() const override { return fd_; }

private:
    int fd_;
};

using Pipe = testing::DescriptorPipe;

// A line whose output has a descriptor of its own, as standard output
// beside standard input.
class TwoDescriptorLine : public DescriptorLine {
public:
    TwoDescriptorLine(int input, int output) : DescriptorLine(input), output_(output) {}
    int OutputFd() const override { return output_; }

private:
    int output_;
};

// Far enough that a wait ending there did not end for what the test did.
constexpr std::int64_t kLongAway = 60 * 1000;

TEST(RealPlatform, WaitReturnsWhenAWatchedLineHasInput) {
    RealPlatform os(ConsoleChoice::Headless);
    Pipe pipe;
    DescriptorLine line(pipe.Read.Get());
    // The byte is there before the wait begins, so Wait has to notice input already pending and
    // not just new arrivals.
    ASSERT_TRUE(WriteAll(pipe.Write.Get(), "k"));

    const std::int64_t deadline = os.Time().NowMs() + kLongAway;
    // The second field asks to be woken for room to write as well; false leaves only input.
    const LineWatch watches[] = {{&line, false}};
    os.Wait(deadline, watches);
    EXPECT_LT(os.Time().NowMs(), deadline);
}

TEST(RealPlatform, WaitReturnsWhenALineHasRoomAndRoomWasAskedFor) {
    RealPlatform os(ConsoleChoice::Headless);
    Pipe pipe;
    // The write end of an empty pipe has room at once but never any input, so only the request for
    // room can end this wait.
    DescriptorLine line(pipe.Write.Get());

    const std::int64_t deadline = os.Time().NowMs() + kLongAway;
    const LineWatch watches[] = {{&line, true}};
    os.Wait(deadline, watches);
    EXPECT_LT(os.Time().NowMs(), deadline);
}

TEST(RealPlatform, WaitsForRoomWhereTheOutputGoes) {
    RealPlatform os(ConsoleChoice::Headless);
    Pipe input, output;
    // The input pipe stays empty and its write end open, so nothing on that side can end the wait.
    // Only room on the output descriptor can.
    TwoDescriptorLine line(input.Read.Get(), output.Write.Get());

    const std::int64_t deadline = os.Time().NowMs() + kLongAway;
    const LineWatch watches[] = {{&line, true}};
    os.Wait(deadline, watches);
    EXPECT_LT(os.Time().NowMs(), deadline);
}

TEST(RealPlatform, WaitReturnsAtTheDeadlineAndNotBefore) {
    RealPlatform os(ConsoleChoice::Headless);
    Pipe pipe;
    DescriptorLine idle(pipe.Read.Get());
    const LineWatch watches[] = {{&idle, false}};

    // A wait that rounded its time down would return within the last millisecond before the
    // deadline and fail the check below.
    const std::int64_t deadline = os.Time().NowMs() + 30;
    os.Wait(deadline, watches);
    EXPECT_GE(os.Time().NowMs(), deadline);
}

// The signal is taken on another thread, as it may be between the check of
// the flag and the poll(): the wait must wake all the same.
TEST(RealPlatform, WaitWakesForASignalTakenElsewhere) {
    RealPlatform os(ConsoleChoice::Headless);
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    // Blocked before the thread starts, so that this thread cannot take the signal. The new thread
    // inherits the mask and has to unblock SIGTERM for itself.
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &term, nullptr), 0);
    std::thread board([&term] {
        ::pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
        // Gives the main thread time to get into its wait. Should it come later, the request is
        // already noted and Wait must still return early.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::kill(::getpid(), SIGTERM);
    });
    const std::int64_t deadline = os.Time().NowMs() + kLongAway;
    os.Wait(deadline, {});
    board.join();
    ::pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
    EXPECT_TRUE(os.HangupRequested());
    EXPECT_LT(os.Time().NowMs(), deadline);
}

class HangupSignal : public ::testing::TestWithParam<int> {};

TEST_P(HangupSignal, IsAHangupRequest) {
    RealPlatform os(ConsoleChoice::Headless);
    EXPECT_FALSE(os.HangupRequested());
    // raise returns only after the handler has run in this thread, so the request can be checked
    // at once. Under the default action the signal would end the test process.
    ASSERT_EQ(::raise(GetParam()), 0);
    EXPECT_TRUE(os.HangupRequested());
    const std::int64_t deadline = os.Time().NowMs() + kLongAway;
    // The signal came before this wait and no other will follow, so Wait must look at the request
    // already made.
    os.Wait(deadline, {});
    EXPECT_LT(os.Time().NowMs(), deadline);
}

// sigabbrev_np gives HUP and TERM, which make readable and valid test names.
INSTANTIATE_TEST_SUITE_P(RealPlatform, HangupSignal, ::testing::Values(SIGHUP, SIGTERM),
                         [](const auto& info) { return sigabbrev_np(info.param); });

TEST(RealPlatform, PutsTheFormerHandlersBackWhenItEnds) {
    for (int signal : {SIGHUP, SIGTERM, SIGPIPE}) {
        struct sigaction found {};
        ::sigaction(signal, nullptr, &found);
        // A known handler is set first, so the check does not depend on what the test runner had
        // installed.
        std::signal(signal, SIG_DFL);
        { RealPlatform os(ConsoleChoice::Headless); }
        // One call both reads the handler the platform left and puts the runner's own back.
        struct sigaction after {};
        ::sigaction(signal, &found, &after);
        EXPECT_EQ(after.sa_handler, SIG_DFL) << signal;
    }
}

TEST(RealPlatform, AClosedPipeIsAnErrorNotTheEnd) {
    RealPlatform os(ConsoleChoice::Headless);
    Pipe pipe;
    // Assigning an empty UniqueFd closes the only read end. A write then raises SIGPIPE, whose
    // default action would end the process before write could return EPIPE.
    pipe.Read = UniqueFd();
    EXPECT_EQ(::write(pipe.Write.Get(), "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
}

TEST(RealPlatform, HeadlessHasNoConsoleAndRunsNoShell) {
    // Standard input and output may be the caller's line: no shell on them.
    RealPlatform os(ConsoleChoice::Headless);
    EXPECT_FALSE(os.Sysop().HasTerminal());
    EXPECT_TRUE(os.Sysop().InputFds().empty());
    EXPECT_EQ(os.RunShell({}), -1);
}

TEST(RealPlatform, TellsTheOperatorOnStandardError) {
    RealPlatform os(ConsoleChoice::Headless);
    Pipe pipe;
    const UniqueFd savedError(::dup(STDERR_FILENO));
    ::dup2(pipe.Write.Get(), STDERR_FILENO);
    os.TellOperator("Door not configured");
    ::dup2(savedError.Get(), STDERR_FILENO);
    pipe.Write = UniqueFd();

    std::array<char, 64> bytes{};
    const ssize_t n = ::read(pipe.Read.Get(), bytes.data(), bytes.size());
    // The line end is added by TellOperator; the message was given without one.
    EXPECT_EQ(std::string(bytes.data(), n > 0 ? n : 0), "Door not configured\n");
}

// The kind of line is left at its default, which the cases below use for a device path.
LineChoice Device(std::string path) {
    LineChoice choice;
    choice.DevicePath = std::move(path);
    return choice;
}

LineChoice Stdio() {
    LineChoice choice;
    choice.Line = LineChoice::Kind::Stdio;
    return choice;
}

LineChoice Socket(int fd) {
    LineChoice choice;
    choice.Line = LineChoice::Kind::Socket;
    choice.SocketFd = fd;
    return choice;
}

LineChoice Connect(std::string target) {
    LineChoice choice;
    choice.Line = LineChoice::Kind::Connect;
    choice.ConnectTo = std::move(target);
    return choice;
}

// Standard output and error on one pipe, as a board running a door on
// stdio does: a start-up failure must not reach the caller's screen.
TEST(RealPlatform, TellsNothingWhenStandardErrorIsTheCallersLine) {
    RealPlatform os(ConsoleChoice::Headless);
    os.ChooseLine(Stdio());
    Pipe pipe;
    const UniqueFd savedOutput(::dup(STDOUT_FILENO));
    const UniqueFd savedError(::dup(STDERR_FILENO));
    ::dup2(pipe.Write.Get(), STDOUT_FILENO);
    ::dup2(pipe.Write.Get(), STDERR_FILENO);
    // No check stands between the swap and the way back, because gtest would print a failure into
    // the pipe.
    os.TellOperator("Door not configured");
    ::dup2(savedOutput.Get(), STDOUT_FILENO);
    ::dup2(savedError.Get(), STDERR_FILENO);
    // Standard output and error are back in place, so this closes the last write end and read can
    // report the end of the file with 0. With a write end still open, an empty pipe would not give
    // 0.
    pipe.Write = UniqueFd();

    std::array<char, 64> bytes{};
    EXPECT_EQ(::read(pipe.Read.Get(), bytes.data(), bytes.size()), 0);
}

// A pty whose master the test reads: a caller's line or a terminal.
struct TestPty {
    TestPty() {
        // O_NOCTTY keeps the terminal from becoming the test's controlling terminal, and
        // O_NONBLOCK lets Heard return at once when nothing was sent.
        Master = UniqueFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
        EXPECT_EQ(::grantpt(Master.Get()), 0);
        EXPECT_EQ(::unlockpt(Master.Get()), 0);
        // The slave can be opened only once the master is unlocked.
        Slave = UniqueFd(::open(::ptsname(Master.Get()), O_RDWR | O_NOCTTY | O_CLOEXEC));
        // Opened again, as a board hands the line out: another descriptor
        // of the same terminal.
        Again = UniqueFd(::open(::ptsname(Master.Get()), O_RDWR | O_NOCTTY | O_CLOEXEC));
        // Raw mode turns output processing off, so "\n" reaches the master as it is and not as
        // "\r\n".
        termios mode{};
        ::tcgetattr(Slave.Get(), &mode);
        ::cfmakeraw(&mode);
        ::tcsetattr(Slave.Get(), TCSANOW, &mode);
    }
    std::string Heard() {
        std::array<char, 64> bytes{};
        const ssize_t n = ::read(Master.Get(), bytes.data(), bytes.size());
        // With nothing waiting, read gives -1, which counts here as silence.
        return std::string(bytes.data(), n > 0 ? n : 0);
    }
    UniqueFd Master, Slave, Again;
};

// Under STDIO standard error is compared with the caller's line by device
// and inode: the caller's pty (the same terminal opened again) hears
// nothing, a terminal of the operator's own hears the message.
TEST(RealPlatform, TellsTheOperatorOnlyWhereTheCallerIsNot) {
    const struct {
        const char* name;
        bool errorOnTheCallersLine;
    } cases[] = {{"the caller's pty", true}, {"a terminal of its own", false}};
    for (const auto& c : cases) {
        RealPlatform os(ConsoleChoice::Headless);
        os.ChooseLine(Stdio());
        TestPty caller, operatorTerminal;
        // Copies of the three standard descriptors, closed by UniqueFd once each case is over.
        const UniqueFd saved[] = {UniqueFd(::dup(STDIN_FILENO)), UniqueFd(::dup(STDOUT_FILENO)),
                                  UniqueFd(::dup(STDERR_FILENO))};
        ::dup2(caller.Slave.Get(), STDIN_FILENO);
        ::dup2(caller.Slave.Get(), STDOUT_FILENO);
        ::dup2(c.errorOnTheCallersLine ? caller.Again.Get() : operatorTerminal.Slave.Get(),
               STDERR_FILENO);
        os.TellOperator("Door not configured");
        for (int fd = 0; fd < 3; ++fd)
            ::dup2(saved[fd].Get(), fd);

        EXPECT_EQ(caller.Heard(), "") << c.name;
        EXPECT_EQ(operatorTerminal.Heard(), c.errorOnTheCallersLine ? "" : "Door not configured\n")
            << c.name;
    }
}

TEST(RealPlatform, OpensTheLineTheBoardChose) {
    RealPlatform os(ConsoleChoice::Headless);
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    const UniqueFd caller(ends[0]), board(ends[1]);
    Pipe pipe;
    // The slave's path works only while the master is open, so the master is held for the whole
    // test.
    const UniqueFd master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    ASSERT_EQ(::grantpt(master.Get()), 0);
    ASSERT_EQ(::unlockpt(master.Get()), 0);

    // Being open is not enough for a line: /dev/null can be opened but is no terminal, and the
    // pipe's read end is a good descriptor but no socket.
    const struct {
        LineChoice Choice;
        bool Answers;
    } cases[] = {
        {Device(::ptsname(master.Get())), true},
        {Device("/dev/null"), false},
        {Device("/nonexistent/ttyS0"), false},
        {Stdio(), true},
        {Socket(board.Get()), true},
        {Socket(pipe.Read.Get()), false},
        {Socket(999), false},
        {Connect("/nonexistent/board.sock"), false},
        {Connect("no port"), false},
    };
    for (const auto& c : cases) {
        // One platform serves all cases, so each choice has to replace the one before it, also
        // after a line that failed to open.
        os.ChooseLine(c.Choice);
        EXPECT_EQ(os.OpenLine(1) != nullptr, c.Answers)
            << static_cast<int>(c.Choice.Line) << " " << c.Choice.DevicePath << c.Choice.SocketFd
            << c.Choice.ConnectTo;
    }
}

}  // namespace
}  // namespace kit
