#include "kit/platform/real_platform.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <span>
#include <string>
#include <vector>

#include "kit/platform/line/chosen_line.h"
#include "kit/platform/modem_watch.h"
#include "kit/platform/os/descriptor.h"
#include "kit/platform/os/sysop_shell.h"

namespace kit {
namespace {

// While the sysop's shell runs, Ctrl-C and Ctrl-\ are the shell's business
// and must not end the door waiting for it.
class ShellSignalsIgnored {
public:
    ShellSignalsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGINT, &ignore, &foundInterrupt_);
        ::sigaction(SIGQUIT, &ignore, &foundQuit_);
    }
    ~ShellSignalsIgnored() {
        ::sigaction(SIGINT, &foundInterrupt_, nullptr);
        ::sigaction(SIGQUIT, &foundQuit_, nullptr);
    }
    ShellSignalsIgnored(const ShellSignalsIgnored&) = delete;
    ShellSignalsIgnored& operator=(const ShellSignalsIgnored&) = delete;

private:
    struct sigaction foundInterrupt_ {};
    struct sigaction foundQuit_ {};
};

// The terminal on standard input and output, when the choice allows one.
std::unique_ptr<TerminalConsole> LocalTerminal(ConsoleChoice choice, Clock& clock) {
    if (choice != ConsoleChoice::Detect || !::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        return nullptr;
    return std::make_unique<TerminalConsole>(STDIN_FILENO, STDOUT_FILENO, clock);
}

// True when both descriptors lead to the same file, pipe or terminal.
bool SameFile(int a, int b) {
    struct stat first {};
    struct stat second {};
    return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Milliseconds for poll() until the deadline; -1 waits for ever.
int PollTimeout(std::int64_t deadlineMs, std::int64_t nowMs) {
    if (deadlineMs == kNoDeadline) return -1;
    return static_cast<int>(std::clamp<std::int64_t>(deadlineMs - nowMs, 0, INT_MAX));
}

// The call ending while the sysop is in the shell: SIGHUP or SIGTERM from
// the board, or the caller's line hanging up. A line is watched for its
// hang-up only, so that keys the caller types meanwhile wait unread.
class CallEnding : public ShellStop {
public:
    CallEnding(SignalWatch& signals, std::span<const LineWatch> lines)
        : signals_(signals), lines_(lines) {}

    std::vector<pollfd> Watches() const override {
        std::vector<pollfd> watches = {{signals_.WakeFd(), POLLIN, 0}};
        for (const LineWatch& watch : lines_) {
            if (watch.Line == nullptr) continue;
            watches.push_back({watch.Line->Fd(), POLLRDHUP, 0});
            if (watch.Line->OutputFd() != watch.Line->Fd())
                watches.push_back({watch.Line->OutputFd(), 0, 0});
        }
        return watches;
    }
    int LookMs() const override { return AnyModemLines(lines_) ? kModemLookMs : -1; }
    bool Due(std::span<const pollfd> stirred) override {
        // The wake pipe comes first, then the lines' descriptors.
        if (!stirred.empty() && stirred.front().revents != 0) signals_.Drain();
        const auto lines = stirred.empty() ? stirred : stirred.subspan(1);
        const bool lineGone = std::any_of(lines.begin(), lines.end(), [](const pollfd& watch) {
            return (watch.revents & (POLLHUP | POLLERR | POLLRDHUP)) != 0;
        });
        return signals_.HangupRequested() || lineGone || ModemCarrierGone(lines_);
    }

private:
    SignalWatch& signals_;
    std::span<const LineWatch> lines_;
};

}  // namespace

RealPlatform::RealPlatform(ConsoleChoice choice, std::optional<std::int64_t> clockStartsAtMs)
    : clock_(clockStartsAtMs),
      terminal_(LocalTerminal(choice, clock_)),
      console_(terminal_ ? static_cast<Console&>(*terminal_) : headless_, clock_, ::geteuid()),
      callerOnStandardIo_(choice == ConsoleChoice::Headless) {}

void RealPlatform::ChooseLine(const LineChoice& choice) {
    line_ = choice;
    if (choice.Line != LineChoice::Kind::Stdio) return;
    callerOnStandardIo_ = true;
    // The caller's bytes are no signal from the moment they are the caller's.
    callerTerminal_.Take(STDIN_FILENO);
}

std::unique_ptr<LineDevice> RealPlatform::OpenLine(int port) {
    lineFailure_.clear();
    return OpenChosenLine(line_, port, lineFailure_, callerTerminal_);
}

void RealPlatform::Wait(std::int64_t deadlineMs, std::span<const LineWatch> lines) {
    std::vector<pollfd> watches;
    watches.push_back({signals_.WakeFd(), POLLIN, 0});
    const std::vector<int> consoleFds = console_.InputFds();
    for (int fd : consoleFds)
        watches.push_back({fd, POLLIN, 0});
    for (const LineWatch& watch : lines) {
        if (watch.Line == nullptr) continue;
        const int input = watch.Line->Fd();
        const int output = watch.Line->OutputFd();
        if (!watch.WantWrite || output == input) {
            const short events = watch.WantWrite ? POLLIN | POLLOUT : POLLIN;
            watches.push_back({input, events, 0});
            continue;
        }
        watches.push_back({input, POLLIN, 0});
        watches.push_back({output, POLLOUT, 0});
    }

    // Only what arrives during the wait ends it: bytes already read, keys
    // the kit left waiting and a hang-up already seen leave the descriptors
    // quiet, so a timed pause with a key waiting still sleeps. Modem lines
    // are looked at every second, and only while a port has them: idle
    // socket and stdio doors sleep on.
    const bool lookAtModems = AnyModemLines(lines);
    for (;;) {
        const std::int64_t now = clock_.NowMs();
        if (now >= deadlineMs) return;
        int timeout = PollTimeout(deadlineMs, now);
        if (lookAtModems && (timeout < 0 || timeout > kModemLookMs)) timeout = kModemLookMs;
        // Descriptors of -1 are left out by poll() itself.
        const int ready = ::poll(watches.data(), watches.size(), timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready != 0) break;
        if (lookAtModems && ModemCarrierGone(lines)) return;
    }
    if (watches[0].revents != 0) signals_.Drain();
    // Keys that came are taken into the console, so that its descriptors
    // stop answering until more arrive.
    const auto console = std::span(watches).subspan(1, consoleFds.size());
    if (std::any_of(console.begin(), console.end(), [](const pollfd& w) { return w.revents != 0; }))
        console_.Absorb();
}

int RealPlatform::RunShell(std::span<const LineWatch> lines) {
    ShellSignalsIgnored ignored;
    CallEnding callEnding(signals_, lines);
    return console_.RunShell(SysopShell(), callEnding);
}

void RealPlatform::TellOperator(std::string_view message) {
    // When standard error is the caller's line (the pty or pipe a board
    // runs the door on), the operator is not there to read it and the
    // caller must not see it. Any other file, a terminal too, is the
    // operator's.
    if (callerOnStandardIo_ &&
        (SameFile(STDERR_FILENO, STDIN_FILENO) || SameFile(STDERR_FILENO, STDOUT_FILENO)))
        return;
    std::string line(message);
    line += '\n';
    WriteAll(STDERR_FILENO, line);
}

}  // namespace kit
