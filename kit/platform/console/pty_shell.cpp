#include "kit/platform/console/pty_shell.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string_view>

#include "kit/platform/console/screen_image.h"
#include "kit/platform/os/descriptor.h"
#include "kit/platform/os/sysop_shell.h"

namespace kit {
namespace {

constexpr std::size_t kChunk = 4096;
// How long the output of a shell that has ended may still take to come.
constexpr int kLastOutputMs = 200;

struct Pty {
    UniqueFd Master;
    std::string SlaveName;
};

std::optional<Pty> OpenPty() {
    UniqueFd master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    std::array<char, 128> name{};
    if (master.Get() < 0 || ::grantpt(master.Get()) != 0 || ::unlockpt(master.Get()) != 0 ||
        ::ptsname_r(master.Get(), name.data(), name.size()) != 0) {
        return std::nullopt;
    }
    winsize size{};
    size.ws_row = kScreenRows;
    size.ws_col = kScreenColumns;
    ::ioctl(master.Get(), TIOCSWINSZ, &size);
    return Pty{std::move(master), name.data()};
}

int PollRetrying(pollfd* watches, nfds_t count, int timeoutMs) {
    int ready;
    do {
        ready = ::poll(watches, count, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready;
}

// The shell's output reaches the console whatever it takes: the door has
// nothing else to do while the shell runs. False once the console is gone.
bool SendToPeer(int peerFd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent =
            ::send(peerFd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd room{peerFd, POLLOUT, 0};
            if (PollRetrying(&room, 1, -1) < 0 || (room.revents & (POLLERR | POLLHUP)) != 0)
                return false;
            continue;
        }
        return false;
    }
    return true;
}

enum class Moved { Some, Nothing, SourceEnded, DestinationGone };

// One read from `from` handed to `to`, which answers false when its side is gone.
template <typename Destination>
Moved Move(int from, Destination to) {
    std::array<char, kChunk> bytes;
    const ssize_t n = ::read(from, bytes.data(), bytes.size());
    if (n > 0) {
        return to(std::string_view(bytes.data(), static_cast<std::size_t>(n)))
                   ? Moved::Some
                   : Moved::DestinationGone;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return Moved::Nothing;
    return Moved::SourceEnded;  // the end of the stream, or EIO once the shell's side closed
}

// The shell has ended; what it wrote last still goes out, up to the
// terminal's close, unless a program it left running keeps the terminal
// open and says nothing.
template <typename Destination>
void LastOutput(int master, Destination toPeer) {
    for (;;) {
        pollfd last{master, POLLIN, 0};
        if (PollRetrying(&last, 1, kLastOutputMs) <= 0) return;
        const Moved moved = Move(master, toPeer);
        if (moved == Moved::DestinationGone || moved == Moved::SourceEnded) return;
    }
}

// Why the relay stopped: only a shell that ended by itself is not hung up.
enum class RelayEnd { ShellDone, Left };

// Carries bytes both ways until the shell is done, the console has left or
// the call has ended.
RelayEnd Relay(int master, int peerFd, pid_t pid, int exited, ShellStop& stop) {
    const auto toPeer = [peerFd](std::string_view bytes) { return SendToPeer(peerFd, bytes); };
    const auto toShell = [master](std::string_view bytes) {
        WriteAll(master, bytes);  // keys typed into a shell that reads none are lost
        return true;
    };
    for (;;) {
        pollfd own[] = {{master, POLLIN, 0}, {peerFd, POLLIN, 0}};
        const ShellEvent event = AwaitShell(own, pid, exited, stop);
        if (event == ShellEvent::CallEnded) return RelayEnd::Left;
        if (own[0].revents != 0) {
            const Moved moved = Move(master, toPeer);
            if (moved == Moved::DestinationGone || moved == Moved::SourceEnded)
                return RelayEnd::Left;
        }
        if (own[1].revents != 0 && Move(peerFd, toShell) == Moved::SourceEnded)
            return RelayEnd::Left;
        if (event == ShellEvent::Exited) {
            LastOutput(master, toPeer);
            return RelayEnd::ShellDone;
        }
    }
}

}  // namespace

int RunShellOnPty(const std::string& shell, int peerFd, ShellStop& stop) {
    std::optional<Pty> pty = OpenPty();
    if (!pty) return -1;
    const pid_t pid = SpawnShell(shell, pty->SlaveName);
    if (pid < 0) return -1;
    const UniqueFd exited = ExitWatch(pid);
    const RelayEnd end = Relay(pty->Master.Get(), peerFd, pid, exited.Get(), stop);
    // Closing the master hangs the shell's terminal up, should it still run.
    pty->Master = UniqueFd();
    return end == RelayEnd::ShellDone ? WaitForExit(pid) : HangUpShell(pid, exited.Get());
}

}  // namespace kit
