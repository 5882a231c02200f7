#pragma once
// A caller's line as the serial driver sees it: a byte pipe that is read and
// written without blocking, with the modem lines of a serial port.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace kit {

struct ModemLines {
    bool CarrierDetect = true;
    bool RingIndicator = false;
    bool DataSetReady = true;
    bool ClearToSend = true;
};

// Framing as the driver validated it: parity 0 none, 1 odd, 2 even, 3 mark, 4 space.
struct LineSettings {
    long Rate = 38400;
    int Parity = 0;
    int StopBits = 1;
    int DataBits = 8;
};

// The caller's window as the caller's terminal reported it.
struct WindowSize {
    int Columns = 0;
    int Rows = 0;
};

class LineDevice {
public:
    virtual ~LineDevice() = default;

    // Takes the line for a session with the given framing; remembers what it
    // found so that Restore() can put it back.
    virtual void Open(const LineSettings& settings) = 0;
    // Puts back what Open() found (modem lines included). The line stays up.
    virtual void Restore() = 0;

    // Bytes that have arrived, without waiting; 0 when none.
    virtual std::size_t Read(std::span<char> into) = 0;
    // Bytes accepted for sending, without waiting; may be fewer than given.
    virtual std::size_t Write(std::string_view bytes) = 0;

    virtual ModemLines Modem() = 0;
    virtual void SetDtr(bool on) = 0;
    virtual void SetRts(bool on) = 0;
    // Hardware flow control: while on, the device sends only while CTS is high.
    virtual void SetCtsFlow(bool on) = 0;

    // The descriptor to wait on for input (and for room to write); -1 for none.
    virtual int Fd() const = 0;
    // Where room to write is waited for, when output has a descriptor of
    // its own (standard output beside standard input).
    virtual int OutputFd() const { return Fd(); }
    // True while the carrier is told by modem lines (a serial port with
    // them): no descriptor turns readable when DCD drops, so a wait looks
    // at them every kModemLookMs.
    virtual bool HasModemLines() const { return false; }
    // The size of the caller's window, once the caller's terminal has told
    // it (telnet's window size option); nothing from lines that never tell.
    virtual std::optional<WindowSize> CallerWindow() const { return std::nullopt; }
};

// How often a wait looks at the modem lines of a line that has them.
inline constexpr int kModemLookMs = 1000;

}  // namespace kit
