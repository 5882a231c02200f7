#include "tests/support/pipe_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <tuple>
#include <utility>

namespace kit::testing {
namespace {

// The reading end first, as pipe() gives them.
std::pair<UniqueFd, UniqueFd> OpenPipe() {
    int ends[2];
    CheckCall(::pipe2(ends, O_CLOEXEC), "pipe2");
    return {UniqueFd(ends[0]), UniqueFd(ends[1])};
}

}  // namespace

PipeProcess::Pipes PipeProcess::OpenPipes(StandardError errors) {
    Pipes pipes;
    std::tie(pipes.ChildInput, pipes.Input) = OpenPipe();
    std::tie(pipes.Output, pipes.ChildOutput) = OpenPipe();
    if (errors == StandardError::Piped) {
        std::tie(pipes.Errors, pipes.ChildErrors) = OpenPipe();
    } else {
        pipes.ChildErrors = CheckFd(::open("/dev/null", O_WRONLY | O_CLOEXEC), "/dev/null");
    }
    return pipes;
}

PipeProcess::PipeProcess(const Command& command, StandardError errors)
    : PipeProcess(command, OpenPipes(errors)) {}

// The program's ends close here when `pipes` goes, so that its exit shows as
// the end of its output.
PipeProcess::PipeProcess(const Command& command, Pipes pipes)
    : input_(std::move(pipes.Input)),
      output_(std::move(pipes.Output)),
      errors_(std::move(pipes.Errors)),
      child_(
          command,
          {{pipes.ChildInput.Get(), 0}, {pipes.ChildOutput.Get(), 1}, {pipes.ChildErrors.Get(), 2}},
          ControllingTerminal::None) {}

}  // namespace kit::testing
