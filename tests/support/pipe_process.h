#pragma once
// A program on standard I/O pipes, as a BBS runs a door whose line is
// `STDIO`: the test writes the caller's bytes to its input and reads what it
// sends from its output. Standard error goes to a pipe of its own, so a test
// can see that nothing went there, or to /dev/null.

#include <optional>
#include <string>
#include <string_view>

#include "tests/support/child_process.h"
#include "tests/support/fd_stream.h"

namespace kit::testing {

enum class StandardError { Piped, Discarded };

class PipeProcess {
public:
    explicit PipeProcess(const Command& command, StandardError errors = StandardError::Piped);

    bool Write(std::string_view bytes) { return input_.Write(bytes); }
    // End of input: the program sees the caller gone.
    void CloseInput() { input_.Close(); }

    std::string Read(milliseconds timeout) { return output_.Read(timeout); }
    std::optional<std::string> ReadUntil(std::string_view needle,
                                         milliseconds timeout = kE2eTimeout) {
        return output_.ReadUntil(needle, timeout);
    }
    std::string ReadAll(milliseconds timeout = kE2eTimeout) { return output_.ReadAll(timeout); }
    const std::string& Buffered() const { return output_.Buffered(); }
    bool Ended() const { return output_.Ended(); }
    // Everything on standard error until it closes; empty when discarded.
    std::string ErrorOutput(milliseconds timeout = kE2eTimeout) { return errors_.ReadAll(timeout); }

    std::optional<ExitStatus> WaitExit(milliseconds timeout = kE2eTimeout) {
        return child_.WaitExit(timeout);
    }
    void Kill(int signal) { child_.Kill(signal); }
    pid_t Pid() const { return child_.Pid(); }

private:
    // Each pipe's two ends: the test keeps one, the program gets the other.
    struct Pipes {
        UniqueFd Input, ChildInput;
        UniqueFd Output, ChildOutput;
        UniqueFd Errors, ChildErrors;
    };
    static Pipes OpenPipes(StandardError errors);
    PipeProcess(const Command& command, Pipes pipes);

    FdStream input_;
    FdStream output_;
    FdStream errors_;
    ChildProcess child_;
};

}  // namespace kit::testing
