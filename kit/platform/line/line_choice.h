#pragma once
// How the caller's line reaches the door: a serial port, standard input and
// output (Linux), a socket the board hands over, or one the door connects to.

#include <string>

namespace kit {

struct LineChoice {
    enum class Kind {
        SerialPort,  // port n is /dev/ttyS(n-1) (Windows: COMn), or DevicePath when given
        Stdio,       // standard input and output (pipes or a pty)
        Socket,      // a connected stream socket inherited as descriptor (Windows: handle) SocketFd
        Connect,     // a socket the door connects to: "port", "host:port" or "/path"
    };
    Kind Line = Kind::SerialPort;
    std::string DevicePath;
    int SocketFd = -1;
    std::string SocketGiven;  // SOCKET='s value as typed, for a message when it is no number
    std::string ConnectTo;
    bool Raw = false;   // the board already speaks telnet for the door
    bool Utf8 = false;  // the caller's terminal speaks UTF-8, not CP437

    // True when a keyword or the drop file gave a line other than a serial port.
    bool Given() const { return Line != Kind::SerialPort; }
};

}  // namespace kit
