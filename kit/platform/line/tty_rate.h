#pragma once
// The bit rate of a terminal device in bits per second, any rate the
// driver can make and not only those the termios speed codes (B300 ...) name.

#include <optional>

namespace kit {

struct TtyRate {
    unsigned Input = 0;
    unsigned Output = 0;
};

std::optional<TtyRate> ReadTtyRate(int fd);
bool SetTtyRate(int fd, TtyRate rate);

}  // namespace kit
