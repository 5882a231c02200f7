#pragma once
// The test's end of a pipe, a socket or a pty master: writes that give up
// instead of hanging, and reads that wait in poll() for bytes, for a text or
// for the end, never longer than the timeout they are given.

#include <optional>
#include <string>
#include <string_view>

#include "tests/support/deadline.h"
#include "tests/support/system_calls.h"

namespace kit::testing {

class FdStream {
public:
    // Takes the descriptor over and makes it non-blocking; an empty one is a
    // stream that has already ended.
    explicit FdStream(UniqueFd fd);

    int Fd() const { return fd_.Get(); }
    // True once the other side closed (end of file, EIO, a hang-up).
    bool Ended() const { return ended_; }
    void Close();

    // False when not all of it could be written before the timeout or the
    // other side is gone.
    bool Write(std::string_view bytes, milliseconds timeout = kE2eTimeout);

    // Whatever is there, waiting up to the timeout for the first byte; empty
    // on timeout or at the end.
    std::string Read(milliseconds timeout);
    // Everything up to and including the first `needle`; what follows stays
    // for the next read. Nothing on timeout or at the end, and then what did
    // arrive stays in Buffered().
    std::optional<std::string> ReadUntil(std::string_view needle,
                                         milliseconds timeout = kE2eTimeout);
    // Everything until the other side closes (or the timeout).
    std::string ReadAll(milliseconds timeout = kE2eTimeout);
    const std::string& Buffered() const { return buffered_; }

private:
    bool WaitReadable(const Deadline& deadline);
    void Drain();

    UniqueFd fd_;
    bool ended_;
    std::string buffered_;
};

}  // namespace kit::testing
