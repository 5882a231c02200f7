#include "kit/platform/line/serial_tty_line.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "kit/platform/line/line_transfer.h"

namespace kit {
namespace {

tcflag_t DataBitsFlag(int dataBits) {
    switch (dataBits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

tcflag_t ParityFlags(int parity) {
    switch (parity) {
        case 1:
            return PARENB | PARODD;
        case 2:
            return PARENB;
        case 3:
            return PARENB | CMSPAR | PARODD;  // mark
        case 4:
            return PARENB | CMSPAR;  // space
        default:
            return 0;
    }
}

}  // namespace

termios SessionMode(termios mode, const LineSettings& settings, bool ctsFlow) {
    ::cfmakeraw(&mode);
    // CLOCAL: the kernel leaves the line alone when carrier drops, so the
    // door sees the drop in the modem lines and can still put the port back.
    mode.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | HUPCL | CRTSCTS);
    mode.c_cflag |= CREAD | CLOCAL | DataBitsFlag(settings.DataBits) |
                    ParityFlags(settings.Parity) | (settings.StopBits == 2 ? CSTOPB : 0) |
                    (ctsFlow ? CRTSCTS : 0);
    // At least one byte per read, so that "nothing yet" is EAGAIN and a
    // read of 0 means the device hung up.
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

std::unique_ptr<SerialTtyLine> SerialTtyLine::OpenDevice(const std::string& path) {
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0 || !::isatty(fd.Get())) return nullptr;
    return std::make_unique<SerialTtyLine>(std::move(fd));
}

SerialTtyLine::SerialTtyLine(UniqueFd fd, ModemLinesReader modem)
    : fd_(std::move(fd)), modem_(std::move(modem)) {}

std::optional<int> SerialTtyLine::PortModemLines(int fd) {
    int lines = 0;
    if (::ioctl(fd, TIOCMGET, &lines) != 0) return std::nullopt;
    return lines;
}

SerialTtyLine::~SerialTtyLine() {
    Restore();
}

void SerialTtyLine::Open(const LineSettings& settings) {
    termios mode{};
    if (::tcgetattr(fd_.Get(), &mode) != 0) return;
    // Opened again without Restore(): what the first open found stays.
    if (!found_) found_ = Found{mode, ReadTtyRate(fd_.Get()), modem_(fd_.Get())};

    mode = SessionMode(mode, settings, ctsFlow_);
    ::tcsetattr(fd_.Get(), TCSANOW, &mode);
    const auto rate = static_cast<unsigned>(settings.Rate);
    SetTtyRate(fd_.Get(), {rate, rate});
    lost_ = false;
}

void SerialTtyLine::Restore() {
    if (!found_) return;
    termios mode = found_->Mode;
    mode.c_cflag &= ~HUPCL;
    // Never waits for output to drain: the port may be held by CTS.
    ::tcsetattr(fd_.Get(), TCSANOW, &mode);
    // A rate no termios speed code names (B300 ...) comes back as a number.
    const std::optional<TtyRate> now = ReadTtyRate(fd_.Get());
    if (found_->Rate && now &&
        (now->Input != found_->Rate->Input || now->Output != found_->Rate->Output)) {
        SetTtyRate(fd_.Get(), *found_->Rate);
    }
    if (found_->ModemLines) {
        SwitchModemLine(TIOCM_DTR, (*found_->ModemLines & TIOCM_DTR) != 0);
        SwitchModemLine(TIOCM_RTS, (*found_->ModemLines & TIOCM_RTS) != 0);
    }
    found_.reset();
}

std::size_t SerialTtyLine::Read(std::span<char> into) {
    if (into.empty()) return 0;
    // A read of 0 or EIO: the device hung up (a pty whose other side closed).
    return Transfer(Direction::In, lost_,
                    [&] { return ::read(fd_.Get(), into.data(), into.size()); });
}

std::size_t SerialTtyLine::Write(std::string_view bytes) {
    if (bytes.empty()) return 0;
    return Transfer(Direction::Out, lost_,
                    [&] { return ::write(fd_.Get(), bytes.data(), bytes.size()); });
}

ModemLines SerialTtyLine::Modem() {
    const std::optional<int> read = modem_(fd_.Get());
    if (!read) return {.CarrierDetect = !lost_};
    const int lines = *read;
    return {.CarrierDetect = !lost_ && (lines & TIOCM_CAR) != 0,
            .RingIndicator = (lines & TIOCM_RNG) != 0,
            .DataSetReady = (lines & TIOCM_DSR) != 0,
            .ClearToSend = (lines & TIOCM_CTS) != 0};
}

void SerialTtyLine::SetDtr(bool on) {
    SwitchModemLine(TIOCM_DTR, on);
}

void SerialTtyLine::SetRts(bool on) {
    SwitchModemLine(TIOCM_RTS, on);
}

void SerialTtyLine::SetCtsFlow(bool on) {
    ctsFlow_ = on;
    termios mode{};
    if (!found_ || ::tcgetattr(fd_.Get(), &mode) != 0) return;
    mode.c_cflag = on ? mode.c_cflag | CRTSCTS : mode.c_cflag & ~CRTSCTS;
    ::tcsetattr(fd_.Get(), TCSANOW, &mode);
}

void SerialTtyLine::SwitchModemLine(int line, bool on) {
    ::ioctl(fd_.Get(), on ? TIOCMBIS : TIOCMBIC, &line);
}

}  // namespace kit
