#pragma once
// A program started with a caller on the other end of its line, as a board
// starts a door: on standard input and output pipes (STDIO), or on a
// loopback TCP connection handed over as descriptor 3 (SOCKET=3), with the
// standard descriptors on /dev/null. The benchmark is the caller.

#include <optional>
#include <string_view>

#include "tests/support/child_process.h"
#include "tests/support/fd_stream.h"
#include "tests/support/socket_pair_peer.h"

namespace bench {

using kit::testing::Command;
using kit::testing::ExitStatus;
using kit::testing::FdStream;
using kit::testing::milliseconds;

enum class LineKind { Pipes, Socket };

// "STDIO" or "socket".
const char* LineName(LineKind kind);

class CallerLine {
public:
    CallerLine(LineKind kind, const Command& command);

    // Where the caller's keys go and where the program's bytes arrive.
    FdStream& ToProgram() { return socket_ ? *socket_ : *toProgram_; }
    FdStream& FromProgram() { return socket_ ? *socket_ : *fromProgram_; }
    bool Send(std::string_view bytes) { return ToProgram().Write(bytes); }

    pid_t Pid() const { return child_->Pid(); }
    std::optional<ExitStatus> WaitExit(milliseconds timeout = kit::testing::kE2eTimeout) {
        return child_->WaitExit(timeout);
    }
    // The caller hangs up.
    void HangUp();

private:
    std::optional<kit::testing::SocketPairPeer> socket_;
    std::optional<FdStream> toProgram_;
    std::optional<FdStream> fromProgram_;
    std::optional<kit::testing::ChildProcess> child_;
};

}  // namespace bench
