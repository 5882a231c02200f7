#include "kit/platform/line/serial_tty_line.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/emulator.h"

namespace kit {
namespace {

constexpr int kPatienceMs = 10000;

// A pty standing in for the board's serial port: the test holds the master
// (the modem's side) and, as a board does, the port itself open too.
struct BoardPort {
    BoardPort() {
        Master = UniqueFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
        EXPECT_EQ(::grantpt(Master.Get()), 0);
        EXPECT_EQ(::unlockpt(Master.Get()), 0);
        std::array<char, 64> name{};
        EXPECT_EQ(::ptsname_r(Master.Get(), name.data(), name.size()), 0);
        Path = name.data();
        Held = UniqueFd(::open(Path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
        // As a board leaves a port: cooked, echoing, hanging up on close.
        termios mode{};
        ::tcgetattr(Held.Get(), &mode);
        mode.c_cflag |= HUPCL;
        ::cfsetspeed(&mode, B9600);
        ::tcsetattr(Held.Get(), TCSANOW, &mode);
    }
    termios Mode() const {
        termios mode{};
        EXPECT_EQ(::tcgetattr(Held.Get(), &mode), 0);
        return mode;
    }
    std::string ReadMaster() {
        pollfd watch{Master.Get(), POLLIN, 0};
        ::poll(&watch, 1, kPatienceMs);
        std::array<char, 256> bytes;
        const ssize_t n = ::read(Master.Get(), bytes.data(), bytes.size());
        return std::string(bytes.data(), n > 0 ? n : 0);
    }

    UniqueFd Master;
    std::string Path;
    UniqueFd Held;
};

std::string ReadWhenReady(LineDevice& line) {
    pollfd watch{line.Fd(), POLLIN, 0};
    ::poll(&watch, 1, kPatienceMs);
    std::array<char, 256> bytes;
    return std::string(bytes.data(), line.Read(bytes));
}

TEST(SerialTtyLine, NothingAnswersWhereNoTerminalIs) {
    EXPECT_EQ(SerialTtyLine::OpenDevice("/dev/ttyS-none"), nullptr);
    EXPECT_EQ(SerialTtyLine::OpenDevice("/dev/null"), nullptr);
}

TEST(SerialTtyLine, OpensCloseOnExecWithoutTakingTheTerminal) {
    BoardPort port;
    auto line = SerialTtyLine::OpenDevice(port.Path);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(::fcntl(line->Fd(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    EXPECT_NE(::tcgetsid(line->Fd()), ::getsid(0));
}

TEST(SerialTtyLine, CarriesBytesRawBothWays) {
    BoardPort port;
    auto line = SerialTtyLine::OpenDevice(port.Path);
    line->Open({});
    ASSERT_EQ(::write(port.Master.Get(), "a\r\x03\xff", 4), 4);
    EXPECT_EQ(ReadWhenReady(*line), "a\r\x03\xff");  // no CR to LF, no interrupt key
    EXPECT_EQ(line->Write("ok\n"), 3u);
    EXPECT_EQ(port.ReadMaster(), "ok\n");  // no LF to CR LF
    EXPECT_TRUE(line->Modem().CarrierDetect);
}

TEST(SerialTtyLine, GivesThePortTheSessionsRateRawAndWithoutHangingUp) {
    BoardPort port;
    auto line = SerialTtyLine::OpenDevice(port.Path);
    line->Open({14400, 0, 1, 8});
    const termios mode = port.Mode();
    EXPECT_EQ(mode.c_cflag & (CLOCAL | HUPCL), tcflag_t{CLOCAL});
    EXPECT_EQ(mode.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(mode.c_oflag & OPOST, 0u);
    // A rate no termios speed code names too.
    const std::optional<TtyRate> rate = ReadTtyRate(port.Held.Get());
    if (!rate && testing::UnderEmulator())
        GTEST_SKIP() << "qemu-user passes no termios2 ioctl (TCGETS2, TCSETS2), which alone "
                        "carries a rate by number";
    ASSERT_TRUE(rate);
    EXPECT_EQ(rate->Output, 14400u);
}

struct FramingCase {
    LineSettings Settings;
    bool CtsFlow;
    tcflag_t Flags;
    friend void PrintTo(const FramingCase& c, std::ostream* os) {
        *os << c.Settings.Rate << " parity " << c.Settings.Parity << " data " << c.Settings.DataBits
            << " stop " << c.Settings.StopBits << (c.CtsFlow ? " CTS" : "");
    }
};

class Framing : public ::testing::TestWithParam<FramingCase> {};

// A pty keeps no framing of its own, so the mode is looked at as asked.
TEST_P(Framing, FollowsTheSessionsSettings) {
    BoardPort port;
    const termios mode = SessionMode(port.Mode(), GetParam().Settings, GetParam().CtsFlow);
    EXPECT_EQ(mode.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS),
              GetParam().Flags);
}

INSTANTIATE_TEST_SUITE_P(
    SerialTtyLine, Framing,
    ::testing::Values(FramingCase{{38400, 0, 1, 8}, false, CS8},
                      FramingCase{{38400, 0, 1, 8}, true, CS8 | CRTSCTS},
                      FramingCase{{2400, 2, 1, 7}, false, CS7 | PARENB},
                      FramingCase{{2400, 1, 2, 7}, false, CS7 | PARENB | PARODD | CSTOPB},
                      FramingCase{{300, 3, 1, 5}, false, CS5 | PARENB | PARODD | CMSPAR},
                      FramingCase{{300, 4, 1, 6}, false, CS6 | PARENB | CMSPAR}),
    kit::testing::PrintedName());

// The call must survive the door: everything comes back but HUPCL.
TEST(SerialTtyLine, PutsThePortBackWithoutHangingUp) {
    BoardPort port;
    termios found = port.Mode();
    {
        auto line = SerialTtyLine::OpenDevice(port.Path);
        line->Open({});
        line->Open({2400, 2, 1, 7});  // opened again: what the first found stays
        line->SetCtsFlow(true);
        EXPECT_NE(port.Mode().c_cflag & CRTSCTS, 0u);
        line->Restore();
        termios after = port.Mode();
        EXPECT_EQ(after.c_cflag & HUPCL, 0u);
        found.c_cflag &= ~HUPCL;
        EXPECT_EQ(after.c_cflag, found.c_cflag);
        EXPECT_EQ(after.c_iflag, found.c_iflag);
        EXPECT_EQ(after.c_oflag, found.c_oflag);
        EXPECT_EQ(after.c_lflag, found.c_lflag);
        EXPECT_EQ(::cfgetospeed(&after), B9600);
        line->Open({});
    }
    // Dropped without Restore(): put back all the same.
    const termios dropped = port.Mode();
    EXPECT_EQ(dropped.c_lflag, found.c_lflag);
    EXPECT_EQ(::cfgetospeed(&dropped), B9600);
}

TEST(SerialTtyLine, TheOtherSideHangingUpIsCarrierLoss) {
    BoardPort port;
    auto line = SerialTtyLine::OpenDevice(port.Path);
    line->Open({});
    port.Master = UniqueFd();
    EXPECT_EQ(ReadWhenReady(*line), "");
    EXPECT_FALSE(line->Modem().CarrierDetect);
    EXPECT_EQ(line->Write("gone?"), 0u);
}

// Only a port with modem lines has its carrier looked at by the waits; a
// device without them (a pty) tells its hang-up on its descriptor.
TEST(SerialTtyLine, HasModemLinesOnlyWhereThePortTellsThem) {
    BoardPort port;
    auto bare = SerialTtyLine::OpenDevice(port.Path);
    bare->Open({});
    EXPECT_FALSE(bare->HasModemLines());

    int lines = TIOCM_CAR | TIOCM_DSR;
    SerialTtyLine modem(UniqueFd(::open(port.Path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC)),
                        [&lines](int) -> std::optional<int> { return lines; });
    EXPECT_FALSE(modem.HasModemLines());  // not before the session takes the port
    modem.Open({});
    EXPECT_TRUE(modem.HasModemLines());
    EXPECT_TRUE(modem.Modem().CarrierDetect);
    EXPECT_TRUE(modem.Modem().DataSetReady);
    lines = TIOCM_DSR;
    EXPECT_FALSE(modem.Modem().CarrierDetect);
    modem.Restore();
    EXPECT_FALSE(modem.HasModemLines());
}

}  // namespace
}  // namespace kit
