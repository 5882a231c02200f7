/*
 * Turns the board's choice of line into a LineDevice. OpenChosenLine lets OpenDevice pick the
 * device by kind, then wraps it in a Utf8Line when the caller's terminal speaks UTF-8. The helpers
 * report failure as a null device, or as false from the socket check, with the reason written to
 * `why`. The devices differ in who owns the descriptor: a handed-over socket stays the board's, a
 * connected one belongs to its line.
 */
#include "kit/platform/line/chosen_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "kit/platform/line/caller_terminal.h"
#include "kit/platform/line/connect_target.h"
#include "kit/platform/line/serial_tty_line.h"
#include "kit/platform/line/socket_line.h"
#include "kit/platform/line/stdio_line.h"
#include "kit/platform/line/utf8_line.h"

namespace kit {
namespace {

// The descriptor the board handed over, when it is a socket; else why not.
bool HandedSocket(const LineChoice& choice, std::string& why) {
    // SocketFd stays -1 when the board gave no usable number, so the message quotes the text as
    // typed; later messages can name the descriptor itself.
    const int fd = choice.SocketFd;
    if (fd < 0) {
        why = "SOCKET=" + choice.SocketGiven + " is not a descriptor number";
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        why = "descriptor " + std::to_string(fd) + " is not open";
        return false;
    }
    if (!S_ISSOCK(status.st_mode)) {
        why = "descriptor " + std::to_string(fd) + " is not a socket";
        return false;
    }
    return true;
}

std::unique_ptr<LineDevice> OpenSerialDevice(const std::string& path, std::string& why) {
    std::unique_ptr<LineDevice> device = SerialTtyLine::OpenDevice(path);
    // OpenDevice returns only null, so the reason is what open() or isatty() left in errno; it has
    // to be read before any other call can change it. isatty() sets ENOTTY for a plain file, for
    // instance.
    if (!device)
        why = path + ": " + (errno == ENOTTY ? "not a serial device" : std::strerror(errno));
    return device;
}

std::unique_ptr<LineDevice> Connect(const LineChoice& choice, Telnet telnet, std::string& why) {
    const std::optional<ConnectTarget> target = ParseConnectTarget(choice.ConnectTo);
    if (!target) {
        why = "CONNECT=" + choice.ConnectTo + " names no port, host:port or /path";
        return nullptr;
    }
    std::string reason;
    UniqueFd fd = ConnectTo(*target, reason);
    if (fd.Get() < 0) {
        why = "connecting to " + choice.ConnectTo + ": " + reason;
        return nullptr;
    }
    // Moving the UniqueFd in picks the SocketLine constructor that owns the socket and closes it
    // with the line.
    return std::make_unique<SocketLine>(std::move(fd), telnet);
}

std::unique_ptr<LineDevice> OpenDevice(const LineChoice& choice, int port, std::string& why,
                                       CallerTerminal& terminal) {
    const Telnet telnet = choice.Raw ? Telnet::Raw : Telnet::Spoken;
    switch (choice.Line) {
        case LineChoice::Kind::SerialPort:
            // Ports count from 1 and ttyS devices from 0, so port 1 opens /dev/ttyS0; a given
            // DevicePath overrides the number.
            return OpenSerialDevice(choice.DevicePath.empty()
                                        ? "/dev/ttyS" + std::to_string(port - 1)
                                        : choice.DevicePath,
                                    why);
        case LineChoice::Kind::Stdio:
            // The line keeps using `terminal` after this returns, so it must outlive the device.
            return std::make_unique<StdioLine>(STDIN_FILENO, STDOUT_FILENO, terminal);
        case LineChoice::Kind::Socket:
            if (!HandedSocket(choice, why)) return nullptr;
            // A plain int picks the constructor that borrows: the board's descriptor is still open
            // once the line is gone.
            return std::make_unique<SocketLine>(choice.SocketFd, telnet);
        case LineChoice::Kind::Connect:
            return Connect(choice, telnet, why);
    }
    return nullptr;
}

}  // namespace

bool IsOpenSocket(int fd) {
    struct stat status {};
    return fd >= 0 && ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

std::unique_ptr<LineDevice> OpenChosenLine(const LineChoice& choice, int port, std::string& why,
                                           CallerTerminal& terminal) {
    std::unique_ptr<LineDevice> device = OpenDevice(choice, port, why, terminal);
    // The kit speaks CP437; a caller whose terminal speaks UTF-8 gets it
    // translated here, at the edge, below the serial driver's rings.
    if (device && choice.Utf8) return std::make_unique<Utf8Line>(std::move(device));
    return device;
}

}  // namespace kit
