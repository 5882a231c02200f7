/*
 * Opens the caller's line as a serial port, a socket handed over by the board or a connection made
 * by the door; standard input and output are refused on Windows. OpenDevice() selects the kind,
 * and OpenWindowsLine() adds the UTF-8 translation around whatever device results. A failure gives
 * null, with its reason in `why`.
 */
#include "kit/platform/windows/line/windows_line.h"

#include "kit/platform/line/chosen_line.h"

#include <winsock2.h>

#include <string>

#include "kit/platform/line/connect_target.h"
#include "kit/platform/line/utf8_line.h"
#include "kit/platform/windows/line/comm_port_line.h"
#include "kit/platform/windows/line/socket_connect.h"
#include "kit/platform/windows/line/winsock_line.h"

namespace kit {
namespace {

// The step through unsigned fills the upper half of a 64-bit SOCKET with zeros, where a direct
// cast would extend the sign.
SOCKET SocketOf(int number) {
    return static_cast<SOCKET>(static_cast<unsigned>(number));
}

// The handle the board handed over, when it is a socket; else why not.
bool HandedSocket(const LineChoice& choice, std::string& why) {
    // Tested first so that the message can quote the text as given, since a negative number would
    // say nothing to the reader.
    if (choice.SocketFd < 0) {
        why = "SOCKET=" + choice.SocketGiven + " is not a handle number";
        return false;
    }
    if (!IsOpenSocket(choice.SocketFd)) {
        why = "handle " + std::to_string(choice.SocketFd) + " is not a socket of this program";
        return false;
    }
    return true;
}

std::unique_ptr<LineDevice> Connect(const LineChoice& choice, Telnet telnet, std::string& why) {
    const std::optional<ConnectTarget> target = ParseConnectTarget(choice.ConnectTo);
    if (!target) {
        why = "CONNECT=" + choice.ConnectTo + " names no port or host:port";
        return nullptr;
    }
    std::string reason;
    UniqueSocket socket = ConnectSocket(*target, reason);
    if (!socket) {
        why = "connecting to " + choice.ConnectTo + ": " + reason;
        return nullptr;
    }
    // The line owns the socket from here on.
    return std::make_unique<WinsockLine>(std::move(socket), telnet);
}

std::unique_ptr<LineDevice> OpenDevice(const LineChoice& choice, int port, std::string& why) {
    // Only the two socket kinds use this; a serial port is opened without it.
    const Telnet telnet = choice.Raw ? Telnet::Raw : Telnet::Spoken;
    switch (choice.Line) {
        case LineChoice::Kind::SerialPort:
            // Without a device path the port number names the device: port 2 opens COM2.
            return CommPortLine::OpenPort(
                choice.DevicePath.empty() ? "COM" + std::to_string(port) : choice.DevicePath, why);
        case LineChoice::Kind::Stdio:
            why =
                "STDIO is for boards that run doors on pipes or a pty; a Windows board hands "
                "the door its socket (DOOR32.SYS, SOCKET=) or has it connect (CONNECT=)";
            return nullptr;
        case LineChoice::Kind::Socket:
            if (!HandedSocket(choice, why)) return nullptr;
            return std::make_unique<WinsockLine>(SocketOf(choice.SocketFd), telnet);
        case LineChoice::Kind::Connect:
            return Connect(choice, telnet, why);
    }
    return nullptr;
}

}  // namespace

bool IsOpenSocket(int fd) {
    // Winsock calls fail until the library has been started, so that comes before the query.
    if (fd < 0 || !WinsockReady()) return false;
    // Asking for the type does two checks at once: the call fails on a handle that is no socket,
    // and a datagram socket is refused by its type.
    int type = 0;
    int size = sizeof type;
    return ::getsockopt(SocketOf(fd), SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &size) ==
               0 &&
           type == SOCK_STREAM;
}

std::unique_ptr<LineDevice> OpenWindowsLine(const LineChoice& choice, int port, std::string& why) {
    // A failed open stays null and is not wrapped, so the caller can test the result directly.
    std::unique_ptr<LineDevice> device = OpenDevice(choice, port, why);
    // The kit speaks CP437; a caller whose terminal speaks UTF-8 gets it
    // translated here, at the edge, below the serial driver's rings.
    if (device && choice.Utf8) return std::make_unique<Utf8Line>(std::move(device));
    return device;
}

}  // namespace kit
