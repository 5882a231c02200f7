#include "kit/platform/line/stdio_line.h"

#include <fcntl.h>
#include <unistd.h>

#include "kit/platform/line/line_transfer.h"

namespace kit {

void StdioLine::Open(const LineSettings&) {
    if (input_) return;
    terminal_.Take(inputFd_);  // does nothing when the input is no terminal
    input_.emplace(inputFd_, O_RDONLY);
    output_.emplace(outputFd_, O_WRONLY);
}

void StdioLine::Restore() {
    // The terminal stays raw: the caller's bytes are no signal until the
    // program ends (see CallerTerminal).
    output_.reset();
    input_.reset();
}

std::size_t StdioLine::Read(std::span<char> into) {
    // With no room, read() would answer 0, just as at the end of input.
    if (!input_ || into.empty()) return 0;
    return Transfer(Direction::In, lost_,
                    [&] { return ::read(input_->Fd(), into.data(), into.size()); });
}

std::size_t StdioLine::Write(std::string_view bytes) {
    if (!output_ || bytes.empty()) return 0;
    const std::size_t written = Transfer(
        Direction::Out, lost_, [&] { return ::write(output_->Fd(), bytes.data(), bytes.size()); });
    if (written > 0) terminal_.Wrote();
    return written;
}

}  // namespace kit
