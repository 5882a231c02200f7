#include "kit/platform/line/chosen_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "kit/platform/line/connect_target.h"
#include "kit/platform/line/serial_tty_line.h"
#include "kit/platform/line/socket_line.h"
#include "kit/platform/line/stdio_line.h"
#include "kit/platform/line/utf8_line.h"

namespace kit {
namespace {

std::unique_ptr<LineDevice> OpenDevice(const LineChoice& choice, int port) {
    const Telnet telnet = choice.Raw ? Telnet::Raw : Telnet::Spoken;
    switch (choice.Line) {
        case LineChoice::Kind::SerialPort:
            return SerialTtyLine::OpenDevice(choice.DevicePath.empty()
                                                 ? "/dev/ttyS" + std::to_string(port - 1)
                                                 : choice.DevicePath);
        case LineChoice::Kind::Stdio:
            return std::make_unique<StdioLine>(STDIN_FILENO, STDOUT_FILENO);
        case LineChoice::Kind::Socket:
            if (!IsOpenSocket(choice.SocketFd)) return nullptr;
            return std::make_unique<SocketLine>(choice.SocketFd, telnet);
        case LineChoice::Kind::Connect: {
            const std::optional<ConnectTarget> target = ParseConnectTarget(choice.ConnectTo);
            UniqueFd fd = target ? ConnectTo(*target) : UniqueFd();
            if (fd.Get() < 0) return nullptr;
            return std::make_unique<SocketLine>(std::move(fd), telnet);
        }
    }
    return nullptr;
}

}  // namespace

bool IsOpenSocket(int fd) {
    struct stat status {};
    return fd >= 0 && ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

std::unique_ptr<LineDevice> OpenChosenLine(const LineChoice& choice, int port) {
    std::unique_ptr<LineDevice> device = OpenDevice(choice, port);
    // The kit speaks CP437; a caller whose terminal speaks UTF-8 gets it
    // translated here, at the edge, below the serial driver's rings.
    if (device && choice.Utf8) return std::make_unique<Utf8Line>(std::move(device));
    return device;
}

}  // namespace kit
