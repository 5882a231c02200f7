/*
 * Starts a program with its standard descriptors on pipes or /dev/null and keeps the caller's
 * ends. The constructor fills either socket_ or the pair toProgram_ and fromProgram_, and HangUp
 * goes by whether socket_ is set.
 */
#include "tests/support/caller_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace kit::testing {
namespace {

std::pair<UniqueFd, UniqueFd> OpenPipe() {
    int ends[2];
    CheckCall(::pipe2(ends, O_CLOEXEC), "pipe2");
    return {UniqueFd(ends[0]), UniqueFd(ends[1])};
}

UniqueFd DevNull() {
    return CheckFd(::open("/dev/null", O_RDWR | O_CLOEXEC), "/dev/null");
}

}  // namespace

const char* LineName(LineKind kind) {
    return kind == LineKind::Pipes ? "STDIO" : "socket";
}

CallerLine::CallerLine(LineKind kind, const Command& command, std::string_view waiting) {
    const UniqueFd nothing = DevNull();
    // The child's ends are locals and close when the constructor is left, so that the program's
    // exit can show as the end of its output.
    auto [errors, childErrors] = OpenPipe();
    errors_.emplace(std::move(errors));
    if (kind == LineKind::Socket) {
        socket_.emplace(SocketPairPeer::Tcp());
        Command withSocket = command;
        withSocket.Inherited.push_back({socket_->ChildFd(), 3});
        // No program is running yet to read the keys, so they must fit into the connection's
        // buffer.
        if (!socket_->Write(waiting)) throw std::runtime_error("no room for the waiting keys");
        child_.emplace(withSocket,
                       std::vector<InheritedFd>{
                           {nothing.Get(), 0}, {nothing.Get(), 1}, {childErrors.Get(), 2}},
                       ControllingTerminal::None);
        // Comes after the start, because the child needs this end to inherit it.
        socket_->CloseChildEnd();
        return;
    }
    auto [childInput, input] = OpenPipe();
    auto [output, childOutput] = OpenPipe();
    toProgram_.emplace(std::move(input));
    fromProgram_.emplace(std::move(output));
    if (!toProgram_->Write(waiting)) throw std::runtime_error("no room for the waiting keys");
    child_.emplace(command,
                   std::vector<InheritedFd>{
                       {childInput.Get(), 0}, {childOutput.Get(), 1}, {childErrors.Get(), 2}},
                   ControllingTerminal::None);
}

void CallerLine::HangUp() {
    if (socket_) {
        socket_->Close();
    } else {
        toProgram_->Close();
    }
}

}  // namespace kit::testing
