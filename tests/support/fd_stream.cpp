#include "tests/support/fd_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>

#include <mutex>

namespace kit::testing {
namespace {

// A child that closed its input must show as a failed write, not end the
// test program. Children get the default back before they run.
void IgnoreBrokenPipes() {
    static std::once_flag once;
    std::call_once(once, [] { ::signal(SIGPIPE, SIG_IGN); });
}

// Blocks until the descriptor is ready for `events` or the deadline passes.
bool WaitFor(int fd, short events, const Deadline& deadline) {
    pollfd entry{fd, events, 0};
    while (true) {
        const int ready = ::poll(&entry, 1, static_cast<int>(deadline.Remaining().count()));
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) ThrowSystemError("poll");
    }
}

}  // namespace

FdStream::FdStream(UniqueFd fd) : fd_(std::move(fd)), ended_(!fd_) {
    if (fd_) {
        const int flags = CheckCall(::fcntl(fd_.Get(), F_GETFL), "fcntl");
        CheckCall(::fcntl(fd_.Get(), F_SETFL, flags | O_NONBLOCK), "fcntl");
    }
}

void FdStream::Close() {
    fd_.Reset();
    ended_ = true;
}

bool FdStream::Write(std::string_view bytes, milliseconds timeout) {
    IgnoreBrokenPipes();
    const Deadline deadline(timeout);
    while (!bytes.empty()) {
        if (!fd_) return false;
        const ssize_t n = ::write(fd_.Get(), bytes.data(), bytes.size());
        if (n >= 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
        } else if (errno == EAGAIN) {
            if (!WaitFor(fd_.Get(), POLLOUT, deadline)) return false;
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

std::string FdStream::Read(milliseconds timeout) {
    if (buffered_.empty() && WaitReadable(Deadline(timeout))) Drain();
    return std::exchange(buffered_, {});
}

std::optional<std::string> FdStream::ReadUntil(std::string_view needle, milliseconds timeout) {
    const Deadline deadline(timeout);
    while (true) {
        const size_t at = buffered_.find(needle);
        if (at != std::string::npos) {
            std::string head = buffered_.substr(0, at + needle.size());
            buffered_.erase(0, head.size());
            return head;
        }
        if (!WaitReadable(deadline)) return std::nullopt;
        Drain();
    }
}

std::string FdStream::ReadAll(milliseconds timeout) {
    const Deadline deadline(timeout);
    while (WaitReadable(deadline))
        Drain();
    return std::exchange(buffered_, {});
}

bool FdStream::WaitReadable(const Deadline& deadline) {
    return !ended_ && WaitFor(fd_.Get(), POLLIN, deadline);
}

// Takes what the kernel holds now, in bounded bites so that a program that
// never stops talking cannot keep the test here.
void FdStream::Drain() {
    char chunk[4096];
    for (int bites = 0; bites < 16; ++bites) {
        const ssize_t n = ::read(fd_.Get(), chunk, sizeof chunk);
        if (n > 0) {
            buffered_.append(chunk, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // A pty master reports the last holder of the slave closing as EIO.
            if (n == 0 || errno != EAGAIN) ended_ = true;
            return;
        }
    }
}

}  // namespace kit::testing
