#include "kit/platform/real_platform.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <thread>

#include "kit/platform/descriptor.h"

namespace kit {
namespace {

// A line that is nothing but a descriptor to wait on.
class DescriptorLine : public LineDevice {
public:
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

struct Pipe {
    Pipe() {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        Read = UniqueFd(fds[0]);
        Write = UniqueFd(fds[1]);
    }
    UniqueFd Read;
    UniqueFd Write;
};

// Far enough that a wait ending there did not end for what the test did.
constexpr std::int64_t kLongAway = 60 * 1000;

TEST(RealPlatform, WaitReturnsWhenAWatchedLineHasInput) {
    RealPlatform os(ConsoleChoice::Headless);
    Pipe pipe;
    DescriptorLine line(pipe.Read.Get());
    ASSERT_TRUE(WriteAll(pipe.Write.Get(), "k"));

    const std::int64_t deadline = os.Time().NowMs() + kLongAway;
    const LineWatch watches[] = {{&line, false}};
    os.Wait(deadline, watches);
    EXPECT_LT(os.Time().NowMs(), deadline);
}

TEST(RealPlatform, WaitReturnsWhenALineHasRoomAndRoomWasAskedFor) {
    RealPlatform os(ConsoleChoice::Headless);
    Pipe pipe;
    DescriptorLine line(pipe.Write.Get());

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
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &term, nullptr), 0);
    std::thread board([&term] {
        ::pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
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
    ASSERT_EQ(::raise(GetParam()), 0);
    EXPECT_TRUE(os.HangupRequested());
    const std::int64_t deadline = os.Time().NowMs() + kLongAway;
    os.Wait(deadline, {});
    EXPECT_LT(os.Time().NowMs(), deadline);
}

INSTANTIATE_TEST_SUITE_P(RealPlatform, HangupSignal, ::testing::Values(SIGHUP, SIGTERM));

TEST(RealPlatform, PutsTheFormerHandlersBackWhenItEnds) {
    for (int signal : {SIGHUP, SIGTERM, SIGPIPE}) {
        struct sigaction found {};
        ::sigaction(signal, nullptr, &found);
        std::signal(signal, SIG_DFL);
        { RealPlatform os(ConsoleChoice::Headless); }
        struct sigaction after {};
        ::sigaction(signal, &found, &after);
        EXPECT_EQ(after.sa_handler, SIG_DFL) << signal;
    }
}

TEST(RealPlatform, AClosedPipeIsAnErrorNotTheEnd) {
    RealPlatform os(ConsoleChoice::Headless);
    Pipe pipe;
    pipe.Read = UniqueFd();
    EXPECT_EQ(::write(pipe.Write.Get(), "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
}

TEST(RealPlatform, HeadlessHasNoConsoleAndRunsNoShell) {
    // Standard input and output may be the caller's line: no shell on them.
    RealPlatform os(ConsoleChoice::Headless);
    EXPECT_FALSE(os.Sysop().HasTerminal());
    EXPECT_EQ(os.Sysop().InputFd(), -1);
    EXPECT_EQ(os.RunShell(), -1);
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
    EXPECT_EQ(std::string(bytes.data(), n > 0 ? n : 0), "Door not configured\n");
}

}  // namespace
}  // namespace kit
