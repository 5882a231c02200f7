#pragma once
// The caller's line on a Windows serial port (COMn): the session's rate and
// framing in the port's DCB, carrier and the other modem lines read from the
// port, CTS flow in the driver, DTR and RTS switched on the port. Reads
// return at once with what has come; an overlapped WaitCommEvent signals
// the line's event when a byte arrives or the carrier changes, and the event
// stays signalled while bytes wait unread; each write goes out overlapped,
// and its own event tells when it has left. What the port was set to comes
// back at Restore(); closing keeps the call, DTR as it was.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "kit/platform/line/line_device.h"

namespace kit {

class CommPortLine : public LineDevice {
public:
    // The port by its name ("COM3", or a device path); nothing, with the
    // reason in `why`, when it cannot be opened or is no serial port.
    static std::unique_ptr<CommPortLine> OpenPort(const std::string& name, std::string& why);

    // Takes a port opened for overlapped I/O; closes it with the line.
    explicit CommPortLine(HANDLE port);
    ~CommPortLine() override;
    CommPortLine(const CommPortLine&) = delete;
    CommPortLine& operator=(const CommPortLine&) = delete;

    void Open(const LineSettings& settings) override;
    void Restore() override;
    std::size_t Read(std::span<char> into) override;
    // Takes as much as one overlapped write carries, when none is under way.
    std::size_t Write(std::string_view bytes) override;
    ModemLines Modem() override;
    void SetDtr(bool on) override;
    void SetRts(bool on) override;
    void SetCtsFlow(bool on) override;
    int Fd() const override;
    int OutputFd() const override;
    bool HasModemLines() const override { return found_.has_value(); }

private:
    // Starts the wait for the port's next event, unless one is under way;
    // bytes already waiting signal the line's event at once.
    void WatchPort();
    // True once the write under way, if any, has finished.
    bool WriteDone();

    struct Found {
        DCB Settings;
        COMMTIMEOUTS Timeouts;
        DWORD Mask;
    };

    HANDLE port_;
    OVERLAPPED watch_{};  // the WaitCommEvent; its event is the line's
    DWORD watchedEvents_ = 0;
    bool watching_ = false;
    HANDLE readEvent_;  // each read's own, so that no other completion ends its wait
    OVERLAPPED write_{};
    std::string writing_;  // the bytes of the write under way
    bool writePending_ = false;
    std::optional<Found> found_;  // while open
    bool ctsFlow_ = false;
    bool lost_ = false;
};

}  // namespace kit
