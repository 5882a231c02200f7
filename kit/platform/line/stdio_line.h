#pragma once
// The caller's line on standard input and output, as boards that run doors
// on pipes or a pty hand it over: bytes as they are, no telnet. A terminal
// is held raw by the CallerTerminal given, from the line's opening to the
// program's end (see caller_terminal.h), so that only the door echoes and no
// byte of the caller's is a signal. The end of input, EIO or a hang-up is
// carrier loss. Output leaves with each write, never kept in a buffer of the
// door's.

#include <optional>

#include "kit/platform/line/caller_terminal.h"
#include "kit/platform/line/line_device.h"
#include "kit/platform/line/nonblocking_end.h"

namespace kit {

class StdioLine : public LineDevice {
public:
    StdioLine(int inputFd, int outputFd, CallerTerminal& terminal)
        : inputFd_(inputFd), outputFd_(outputFd), terminal_(terminal) {}

    void Open(const LineSettings& settings) override;
    void Restore() override;
    std::size_t Read(std::span<char> into) override;
    std::size_t Write(std::string_view bytes) override;
    ModemLines Modem() override { return {.CarrierDetect = !lost_}; }
    // Pipes have no modem lines to switch.
    void SetDtr(bool) override {}
    void SetRts(bool) override {}
    void SetCtsFlow(bool) override {}
    int Fd() const override { return input_ ? input_->Fd() : -1; }
    int OutputFd() const override { return output_ ? output_->Fd() : -1; }

private:
    int inputFd_;
    int outputFd_;
    CallerTerminal& terminal_;
    std::optional<NonBlockingEnd> input_;
    std::optional<NonBlockingEnd> output_;
    bool lost_ = false;
};

}  // namespace kit
