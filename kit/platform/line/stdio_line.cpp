/*
 * Carries bytes over two given descriptors, which Read() and Write() use only between Open() and
 * Restore(); both directions share one loss flag, which neither call clears.
 */
#include "kit/platform/line/stdio_line.h"

#include <fcntl.h>
#include <unistd.h>

#include "kit/platform/line/line_transfer.h"

namespace kit {

void StdioLine::Open(const LineSettings&) {
    // Opened again without Restore(): the first open's state stays.
    if (input_) return;
    raw_.emplace(inputFd_);  // does nothing when the input is no terminal
    input_.emplace(inputFd_, O_RDONLY);
    output_.emplace(outputFd_, O_WRONLY);
}

void StdioLine::Restore() {
    output_.reset();
    input_.reset();
    raw_.reset();
}

std::size_t StdioLine::Read(std::span<char> into) {
    // With no room, read() would answer 0, just as at the end of input.
    if (!input_ || into.empty()) return 0;
    return Transfer(Direction::In, lost_,
                    [&] { return ::read(input_->Fd(), into.data(), into.size()); });
}

std::size_t StdioLine::Write(std::string_view bytes) {
    if (!output_ || bytes.empty()) return 0;
    return Transfer(Direction::Out, lost_,
                    [&] { return ::write(output_->Fd(), bytes.data(), bytes.size()); });
}

}  // namespace kit
