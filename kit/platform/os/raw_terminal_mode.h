#pragma once
// The terminal in raw mode for as long as the object lives: keys come one
// by one, unechoed, with no signals and no flow control, and output goes out
// as written. The mode found before comes back on destruction.

#include <termios.h>

#include <optional>

namespace kit {

class RawTerminalMode {
public:
    explicit RawTerminalMode(int fd);
    ~RawTerminalMode();
    RawTerminalMode(const RawTerminalMode&) = delete;
    RawTerminalMode& operator=(const RawTerminalMode&) = delete;

private:
    int fd_;
    std::optional<termios> found_;  // nothing when the descriptor is no terminal
};

}  // namespace kit
