/*
 * Shuttles bytes between a terminal and a door's socket until one of them ends. Relay waits in
 * poll on both and on a signal descriptor, then reads through ReadSome into one shared buffer,
 * painting the door's output before it takes keys. Keys go out through SendAll, whose failure
 * counts as the door closing.
 */
#include "tools/doorconsole/relay.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "kit/platform/console/console_protocol.h"
#include "kit/platform/os/descriptor.h"
#include "kit/platform/os/raw_terminal_mode.h"
#include "kit/platform/os/signal_watch.h"

namespace doorconsole {
namespace {

constexpr std::size_t kChunk = 4096;

// Keys go out whole, so that the door reads a key's sequence in one piece.
bool SendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a closed door an error return here, not a SIGPIPE that could end the
        // process.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// What one read gave: bytes, nothing for now, or the end.
ssize_t ReadSome(int fd, std::array<char, kChunk>& into) {
    ssize_t n;
    do {
        n = ::read(fd, into.data(), into.size());
    } while (n < 0 && errno == EINTR);
    return n;
}

}  // namespace

RelayEnd Relay(int terminalIn, int terminalOut, int door) {
    const kit::SignalWatch signals;
    const kit::RawTerminalMode raw(terminalIn);
    std::array<char, kChunk> bytes;
    for (;;) {
        // Built anew each pass, so revents is zero after an interrupted poll and both reads are
        // skipped.
        pollfd watches[] = {
            {terminalIn, POLLIN, 0}, {door, POLLIN, 0}, {signals.WakeFd(), POLLIN, 0}};
        if (::poll(watches, 3, -1) < 0 && errno != EINTR) return RelayEnd::Detached;
        if (signals.HangupRequested()) return RelayEnd::Detached;

        // Hangups and errors count too; the read then reports the end.
        if (watches[1].revents != 0) {
            const ssize_t n = ReadSome(door, bytes);
            if (n <= 0) return RelayEnd::DoorClosed;
            kit::WriteAll(terminalOut, {bytes.data(), static_cast<std::size_t>(n)});
        }
        if (watches[0].revents != 0) {
            const ssize_t n = ReadSome(terminalIn, bytes);
            if (n <= 0) return RelayEnd::Detached;
            const std::string_view keys(bytes.data(), static_cast<std::size_t>(n));
            const std::size_t detach = keys.find(kit::kConsoleDetachKey);
            // If one read gives "ab", the detach key and "c", detach is 2: "ab" is sent, "c"
            // dropped. Without the key, npos sends everything.
            if (!SendAll(door, keys.substr(0, detach))) return RelayEnd::DoorClosed;
            if (detach != std::string_view::npos) return RelayEnd::Detached;
        }
    }
}

}  // namespace doorconsole
