// A serial caller's carrier drops while the door waits at a prompt: the
// real wait on a pty standing in for the port, its modem lines from a
// stand-in modem, since a pty has none. The call ends within a second or
// so, not at the next minute.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "kit/platform/line/serial_tty_line.h"
#include "kit/platform/real_platform.h"
#include "kit/session/open_door.h"
#include "kit/session/session_time.h"
#include "kit/terminal/ending/run_door.h"
#include "kit/terminal/input.h"

namespace kit {
namespace {

using Seconds = std::chrono::duration<double>;

// A board's serial port with a modem on it: the pty's slave is the port,
// the test holds the master, and the modem lines are the test's to set.
class ModemPlatform : public RealPlatform {
public:
    ModemPlatform() : RealPlatform(ConsoleChoice::Headless) {
        master_ = UniqueFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
        EXPECT_EQ(::grantpt(master_.Get()), 0);
        EXPECT_EQ(::unlockpt(master_.Get()), 0);
        std::array<char, 64> name{};
        EXPECT_EQ(::ptsname_r(master_.Get(), name.data(), name.size()), 0);
        port_ = name.data();
    }

    std::unique_ptr<LineDevice> OpenLine(int) override {
        UniqueFd fd(::open(port_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        return std::make_unique<SerialTtyLine>(
            std::move(fd), [this](int) -> std::optional<int> { return lines_.load(); });
    }

    void DropCarrier() { lines_ = TIOCM_DSR | TIOCM_CTS; }

private:
    UniqueFd master_;
    std::string port_;
    std::atomic<int> lines_ = TIOCM_CAR | TIOCM_DSR | TIOCM_CTS;
};

TEST(SerialCarrier, ADropAtAPromptEndsTheCallWithinASecond) {
    ModemPlatform os;
    Door door(os);
    DefineLocalWindows(door);
    SetSessionDefaults(door);
    DoorSession& s = door.Session;
    s.BaudRate = 38400;
    s.ComPort = 1;
    s.ComPortName = "COM1:";
    s.MinutesAllowed = 60;
    s.GoodbyeColour1 = -1;
    StartSessionClock(door);
    ASSERT_EQ(door.Com.ComOpen(1, -384, 0, 1, 8), 0);

    std::chrono::steady_clock::time_point dropped;
    std::thread modem([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        dropped = std::chrono::steady_clock::now();
        os.DropCarrier();
    });
    const std::optional<int> code =
        RunUntilEnd(door, [&] { DoorGetKey(door, "Your choice? ", 0, -1, 14); });
    const auto ended = std::chrono::steady_clock::now();
    modem.join();

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(door.CallerLine.CarrierDropped);
    // A second's look at the modem lines, with room for a loaded machine;
    // without it the drop shows only at the minute's status line.
    EXPECT_LT(Seconds(ended - dropped).count(), 5.0);
}

}  // namespace
}  // namespace kit
