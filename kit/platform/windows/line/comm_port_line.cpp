/*
 * Drives a serial port with overlapped operations, so that one wait can cover it along with other
 * handles. A WaitCommEvent() kept under way by WatchPort() signals the event behind Fd(), and the
 * event of the single overlapped write stands behind OutputFd(). Open() saves the port's state
 * before changing it, and Restore() puts it back. A failed read, write or watch sets lost_, which
 * stops further traffic and shows as a lost carrier until the next Open().
 */
#include "kit/platform/windows/line/comm_port_line.h"

#include <algorithm>

#include "kit/platform/windows/os/wait_handle.h"

namespace kit {
namespace {

// The most one overlapped write carries: a ring's worth.
constexpr std::size_t kWriteChunk = 8192;
// Changes of the modem lines end the watch too, so a dropped carrier can wake the door when no
// bytes come.
constexpr DWORD kPortEvents = EV_RXCHAR | EV_RLSD | EV_CTS | EV_DSR | EV_RING | EV_ERR;

BYTE ParityOf(int parity) {
    switch (parity) {
        case 1:
            return ODDPARITY;
        case 2:
            return EVENPARITY;
        case 3:
            return MARKPARITY;
        case 4:
            return SPACEPARITY;
        default:
            return NOPARITY;
    }
}

// Raw bytes at the session's rate and framing, DTR and RTS on, CTS flow as
// asked, no software flow and no stop on errors.
DCB SessionSettings(DCB found, const LineSettings& settings, bool ctsFlow) {
    // Starting from the found settings keeps the fields not set below.
    DCB dcb = found;
    dcb.BaudRate = static_cast<DWORD>(settings.Rate);
    dcb.ByteSize = static_cast<BYTE>(settings.DataBits);
    dcb.Parity = ParityOf(settings.Parity);
    dcb.fParity = settings.Parity != 0 ? TRUE : FALSE;
    dcb.StopBits = settings.StopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fOutxCtsFlow = ctsFlow ? TRUE : FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    return dcb;
}

std::string DevicePath(const std::string& name) {
    // Windows needs this prefix for ports above COM9: COM12 becomes \\.\COM12. A name that already
    // starts with two backslashes is used as given.
    return name.starts_with("\\\\") ? name : "\\\\.\\" + name;
}

}  // namespace

std::unique_ptr<CommPortLine> CommPortLine::OpenPort(const std::string& name, std::string& why) {
    const HANDLE port = ::CreateFileA(DevicePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        why = name + ": " +
              (::GetLastError() == ERROR_ACCESS_DENIED ? "in use by another program"
                                                       : "no such serial port");
        return nullptr;
    }
    DCB probe{};
    probe.DCBlength = sizeof probe;
    // Other kinds of device can be opened by name as well; only a serial one answers this call.
    if (::GetCommState(port, &probe) == 0) {
        ::CloseHandle(port);
        why = name + ": not a serial device";
        return nullptr;
    }
    return std::make_unique<CommPortLine>(port);
}

CommPortLine::CommPortLine(HANDLE port) : port_(port) {
    watch_.hEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // Starts signalled, unlike the others: no write is under way, so a wait for room to write must
    // end at once.
    write_.hEvent = ::CreateEventW(nullptr, TRUE, TRUE, nullptr);
    readEvent_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

CommPortLine::~CommPortLine() {
    // Needs the port still open, so it comes before the handles are closed.
    Restore();
    ::CancelIo(port_);
    // What is under way must end before its OVERLAPPED goes.
    DWORD moved = 0;
    if (watching_) ::GetOverlappedResult(port_, &watch_, &moved, TRUE);
    if (writePending_) ::GetOverlappedResult(port_, &write_, &moved, TRUE);
    ::CloseHandle(port_);
    ::CloseHandle(watch_.hEvent);
    ::CloseHandle(write_.hEvent);
    ::CloseHandle(readEvent_);
}

void CommPortLine::Open(const LineSettings& settings) {
    Found found{};
    found.Settings.DCBlength = sizeof found.Settings;
    // Nothing has been changed yet, so the port stays as it was.
    if (::GetCommState(port_, &found.Settings) == 0) return;
    ::GetCommTimeouts(port_, &found.Timeouts);
    ::GetCommMask(port_, &found.Mask);
    // Opened again without Restore(): what the first open found stays.
    if (!found_) found_ = found;

    // Built from the first settings found, so opening again does not build on an earlier
    // session's.
    DCB session = SessionSettings(found_->Settings, settings, ctsFlow_);
    ::SetCommState(port_, &session);
    // A read returns at once with the bytes that have come.
    COMMTIMEOUTS atOnce{MAXDWORD, 0, 0, 0, 0};
    ::SetCommTimeouts(port_, &atOnce);
    ::SetCommMask(port_, kPortEvents);
    // Must precede WatchPort(), which does nothing on a lost port.
    lost_ = false;
    WatchPort();
}

void CommPortLine::Restore() {
    if (!found_) return;
    // A new mask ends the wait under way.
    ::SetCommMask(port_, found_->Mask);
    // The system may still write to watch_ and watchedEvents_ until the wait has ended, so its
    // result is collected here.
    if (watching_) {
        DWORD moved = 0;
        ::GetOverlappedResult(port_, &watch_, &moved, TRUE);
        watching_ = false;
    }
    // The board's DTR and RTS come back with its settings: the call stays up.
    ::SetCommState(port_, &found_->Settings);
    ::SetCommTimeouts(port_, &found_->Timeouts);
    // A second Restore(), the destructor's included, then does nothing.
    found_.reset();
}

void CommPortLine::WatchPort() {
    if (!found_ || lost_) return;
    if (watching_) {
        DWORD moved = 0;
        // A wait still under way is left alone, because its OVERLAPPED cannot serve a second one.
        if (::GetOverlappedResult(port_, &watch_, &moved, FALSE) == 0 &&
            ::GetLastError() == ERROR_IO_INCOMPLETE)
            return;
        watching_ = false;
    }
    if (::WaitCommEvent(port_, &watchedEvents_, &watch_) != 0 ||
        ::GetLastError() == ERROR_IO_PENDING) {
        watching_ = true;
    } else {
        // The event is set by hand so that whoever waits on Fd() wakes up and finds the port lost.
        lost_ = true;
        ::SetEvent(watch_.hEvent);
        return;
    }
    // Bytes that came before the wait began tell nothing to it.
    DWORD errors = 0;
    COMSTAT status{};
    // Covers bytes that slip in between an empty read and the new wait; they would otherwise lie
    // unread until another event came.
    if (::ClearCommError(port_, &errors, &status) != 0 && status.cbInQue > 0)
        ::SetEvent(watch_.hEvent);
}

std::size_t CommPortLine::Read(std::span<char> into) {
    if (into.empty() || lost_) return 0;
    OVERLAPPED read{};
    // Reads have an event of their own, so they leave the watch's signal alone.
    read.hEvent = readEvent_;
    DWORD got = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(into.size(), MAXDWORD));
    if (::ReadFile(port_, into.data(), size, &got, &read) == 0) {
        if (::GetLastError() != ERROR_IO_PENDING ||
            ::GetOverlappedResult(port_, &read, &got, TRUE) == 0) {
            lost_ = true;
            return 0;
        }
    }
    // The watch is renewed only by an empty read. Until then its event stays set, so a caller
    // should read until 0 before waiting again.
    if (got == 0) WatchPort();
    return got;
}

bool CommPortLine::WriteDone() {
    if (!writePending_) return true;
    DWORD sent = 0;
    // Asks without waiting. A failed write also counts as done: the answer means that the buffer
    // is free, not that the bytes went out.
    if (::GetOverlappedResult(port_, &write_, &sent, FALSE) == 0) {
        if (::GetLastError() == ERROR_IO_INCOMPLETE) return false;
        lost_ = true;
    }
    writePending_ = false;
    return true;
}

std::size_t CommPortLine::Write(std::string_view bytes) {
    if (bytes.empty() || lost_ || !WriteDone()) return 0;
    // The system reads the buffer until the write ends, so the bytes are copied and writing_ stays
    // untouched meanwhile. Of 10000 bytes, 8192 are taken and the caller offers the other 1808
    // again.
    writing_.assign(bytes.substr(0, kWriteChunk));
    write_.Offset = write_.OffsetHigh = 0;
    DWORD sent = 0;
    if (::WriteFile(port_, writing_.data(), static_cast<DWORD>(writing_.size()), &sent, &write_) ==
        0) {
        if (::GetLastError() != ERROR_IO_PENDING) {
            lost_ = true;
            return 0;
        }
        writePending_ = true;
    }
    // Counts the bytes accepted, which may still be on their way.
    return writing_.size();
}

ModemLines CommPortLine::Modem() {
    DWORD lines = 0;
    // A port that cannot report its modem lines counts as having carrier until it is lost, so a
    // missing answer is not taken for a hang-up.
    if (::GetCommModemStatus(port_, &lines) == 0) return {.CarrierDetect = !lost_};
    return {.CarrierDetect = !lost_ && (lines & MS_RLSD_ON) != 0,
            .RingIndicator = (lines & MS_RING_ON) != 0,
            .DataSetReady = (lines & MS_DSR_ON) != 0,
            .ClearToSend = (lines & MS_CTS_ON) != 0};
}

void CommPortLine::SetDtr(bool on) {
    ::EscapeCommFunction(port_, on ? SETDTR : CLRDTR);
}

void CommPortLine::SetRts(bool on) {
    ::EscapeCommFunction(port_, on ? SETRTS : CLRRTS);
}

void CommPortLine::SetCtsFlow(bool on) {
    // Kept even when the port is not open yet; Open() then applies it.
    ctsFlow_ = on;
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!found_ || ::GetCommState(port_, &dcb) == 0) return;
    dcb.fOutxCtsFlow = on ? TRUE : FALSE;
    ::SetCommState(port_, &dcb);
}

int CommPortLine::Fd() const {
    return WaitNumberOf(watch_.hEvent);
}

int CommPortLine::OutputFd() const {
    return WaitNumberOf(write_.hEvent);
}

}  // namespace kit
