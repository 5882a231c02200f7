#include "kit/platform/line/tty_rate.h"

// The kernel's termios2 carries the rate as a number; it cannot share a
// file with <termios.h>, whose struct termios has the same name.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace kit {

std::optional<TtyRate> ReadTtyRate(int fd) {
    termios2 mode{};
    if (::ioctl(fd, TCGETS2, &mode) != 0) return std::nullopt;
    return TtyRate{mode.c_ispeed, mode.c_ospeed};
}

bool SetTtyRate(int fd, TtyRate rate) {
    termios2 mode{};
    if (::ioctl(fd, TCGETS2, &mode) != 0) return false;
    mode.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    mode.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    mode.c_ispeed = rate.Input;
    mode.c_ospeed = rate.Output;
    return ::ioctl(fd, TCSETS2, &mode) == 0;
}

}  // namespace kit
