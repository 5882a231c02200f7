#pragma once
// The caller's line on a serial port: a terminal device in raw mode at the
// session's rate and framing, carrier and the other modem lines read from
// the port, CTS flow in the kernel, DTR and RTS switched on the port. What
// the port was set to comes back at Restore(), except that closing never
// hangs up: HUPCL stays off, and the call goes on with the board.

#include <termios.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/platform/line/line_device.h"
#include "kit/platform/line/tty_rate.h"
#include "kit/platform/os/descriptor.h"

namespace kit {

// The mode a port is given for a session, made from the mode it had: raw,
// with the session's framing and CTS flow as asked.
termios SessionMode(termios found, const LineSettings& settings, bool ctsFlow);

// Reads a port's modem lines as TIOCMGET gives them (TIOCM_CAR ...);
// nothing on a device without them. The port's own by default; a stand-in
// for a modem where the device is a pty, which has none.
using ModemLinesReader = std::function<std::optional<int>(int fd)>;

class SerialTtyLine : public LineDevice {
public:
    // Nothing when the device cannot be opened or is no terminal.
    static std::unique_ptr<SerialTtyLine> OpenDevice(const std::string& path);

    explicit SerialTtyLine(UniqueFd fd, ModemLinesReader modem = PortModemLines);
    ~SerialTtyLine() override;
    SerialTtyLine(const SerialTtyLine&) = delete;
    SerialTtyLine& operator=(const SerialTtyLine&) = delete;

    void Open(const LineSettings& settings) override;
    void Restore() override;
    std::size_t Read(std::span<char> into) override;
    std::size_t Write(std::string_view bytes) override;
    // A device without modem lines (a pty) always has carrier until it
    // hangs up.
    ModemLines Modem() override;
    void SetDtr(bool on) override;
    void SetRts(bool on) override;
    void SetCtsFlow(bool on) override;
    int Fd() const override { return fd_.Get(); }
    bool HasModemLines() const override { return found_ && found_->ModemLines.has_value(); }

    static std::optional<int> PortModemLines(int fd);

private:
    void SwitchModemLine(int line, bool on);

    struct Found {
        termios Mode;
        std::optional<TtyRate> Rate;
        std::optional<int> ModemLines;  // nothing on a device without them
    };

    UniqueFd fd_;
    ModemLinesReader modem_;
    std::optional<Found> found_;  // while open
    bool ctsFlow_ = false;
    bool lost_ = false;  // the device hung up
};

}  // namespace kit
