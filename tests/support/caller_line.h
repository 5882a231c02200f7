#pragma once
// A program started with a caller on the other end of its line, as a board
// starts a door: on standard input and output pipes (STDIO), or on a
// loopback TCP connection handed over as descriptor 3 (SOCKET=3), with
// standard input and output on /dev/null. The test is the caller; standard
// error comes to a pipe of its own.

#include <optional>
#include <string_view>

#include "tests/support/child_process.h"
#include "tests/support/fd_stream.h"
#include "tests/support/socket_pair_peer.h"

namespace kit::testing {

enum class LineKind { Pipes, Socket };

// "STDIO" or "socket".
const char* LineName(LineKind kind);

class CallerLine {
public:
    // `waiting` is on the line before the program starts, as the keys a
    // board leaves there.
    CallerLine(LineKind kind, const Command& command, std::string_view waiting = {});

    // Where the caller's keys go and where the program's bytes arrive.
    FdStream& ToProgram() { return socket_ ? *socket_ : *toProgram_; }
    FdStream& FromProgram() { return socket_ ? *socket_ : *fromProgram_; }
    bool Send(std::string_view bytes) { return ToProgram().Write(bytes); }
    // Everything on standard error until it closes.
    std::string ErrorOutput(milliseconds timeout = kE2eTimeout) {
        return errors_->ReadAll(timeout);
    }

    pid_t Pid() const { return child_->Pid(); }
    std::optional<ExitStatus> WaitExit(milliseconds timeout = kE2eTimeout) {
        return child_->WaitExit(timeout);
    }
    void Kill(int signal) { child_->Kill(signal); }
    // The caller hangs up: the connection closes, or on pipes the program's
    // input ends.
    void HangUp();

private:
    std::optional<SocketPairPeer> socket_;
    std::optional<FdStream> toProgram_;
    std::optional<FdStream> fromProgram_;
    std::optional<FdStream> errors_;
    std::optional<ChildProcess> child_;
};

}  // namespace kit::testing
