#include "kit/platform/os/raw_terminal_mode.h"

namespace kit {

RawTerminalMode::RawTerminalMode(int fd) : fd_(fd) {
    termios mode{};
    if (::tcgetattr(fd_, &mode) != 0) return;
    found_ = mode;
    ::cfmakeraw(&mode);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    ::tcsetattr(fd_, TCSANOW, &mode);
}

RawTerminalMode::~RawTerminalMode() {
    // Bytes written in raw mode go out as written before the mode changes.
    if (found_) ::tcsetattr(fd_, TCSADRAIN, &*found_);
}

}  // namespace kit
