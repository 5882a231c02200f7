// The caller on a pty (STDIO), as boards that run doors on a terminal of
// their own hand it over: no byte the caller sends is a signal to the door
// at any step, Ctrl-C and Ctrl-\ typed while it ends included; and a board
// that stops reading the moment the door exits still gets the door's last
// words.

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/door_call.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

using std::chrono::milliseconds;

struct Flood {
    const char* What;
    std::string Door;
    std::vector<Step> Steps;  // from the start to where the flood begins
    bool Random;              // random bytes; otherwise the terminal's signal keys
};

const Flood kFloods[] = {
    {"KvCtrlCAfterTheQuitKey", "kv", {{"Your Choice [Enter = Quit] ( )?", "\r"}}, false},
    {"FtCtrlCAfterTheQuitKey", "ft", {{"(Enter = Exit)", "\r"}}, false},
    {"KvRandomBytesAtTheMenu", "kv", {{"Your Choice [Enter = Quit] ( )?", ""}}, true},
};

// 256 KB of random bytes, the same ones each run.
std::string RandomBytes() {
    std::string bytes;
    std::mt19937 generator(27);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 256 * 1024; ++i)
        bytes += static_cast<char>(byte(generator));
    return bytes;
}

// Ctrl-C, Ctrl-\ and Ctrl-Z typed as fast as the terminal takes them, from
// a thread of its own, until it is stopped: whatever step the door is at,
// some arrive there.
class SignalKeys {
public:
    explicit SignalKeys(int master) : fd_(::dup(master)), thread_([this] { Run(); }) {}
    ~SignalKeys() {
        stop_ = true;
        thread_.join();
    }
    SignalKeys(const SignalKeys&) = delete;
    SignalKeys& operator=(const SignalKeys&) = delete;

private:
    void Run() {
        while (!stop_) {
            if (::write(fd_.Get(), "\x03\x1c\x1a", 3) > 0) continue;
            if (errno != EAGAIN) return;  // the door is gone
            pollfd room{fd_.Get(), POLLOUT, 0};
            ::poll(&room, 1, 10);
        }
    }

    UniqueFd fd_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

class CallerTerminalFlood : public ::testing::TestWithParam<Flood> {};

TEST_P(CallerTerminalFlood, NeverEndsTheDoorBySignal) {
    const Flood& c = GetParam();
    SampleBoard board(std::string(DOORKIT_SOURCE_DIR) + "/samples");
    TerminalSession term(board.DoorCommand(BuiltProgram(c.Door), c.Door + "/" + c.Door + ".cfg",
                                           LineKind::Pipes, DropFile::DoorSys));
    for (const Step& step : c.Steps) {
        ASSERT_TRUE(term.WaitForText(step.Shows)) << step.Shows << "\n" << term.Dump();
        term.Send(step.Keys);
    }
    // The door's output is read meanwhile, so that it never waits for room.
    PtyProcess& door = term.Process();
    std::optional<ExitStatus> status;
    const auto giveUp = std::chrono::steady_clock::now() + kE2eTimeout;
    if (c.Random) {
        const std::string bytes = RandomBytes();
        for (std::size_t at = 0; at < bytes.size() && door.Write(bytes.substr(at, 512)); at += 512)
            door.Read(milliseconds(1));
        door.HangUp();
        status = door.WaitExit();
    } else {
        const SignalKeys keys(door.MasterFd());
        while (!status && std::chrono::steady_clock::now() < giveUp) {
            door.Read(milliseconds(10));
            status = door.WaitExit(milliseconds(0));
        }
    }
    ASSERT_TRUE(status) << "the door did not end";
    EXPECT_EQ(status->Signal, 0) << "killed by signal " << status->Signal;
    if (!c.Random) {
        EXPECT_EQ(*status, ExitStatus::Exited(0));
        const std::string log =
            board.Dir().ReadFile(c.Door + "/data/" + c.Door + ".log").value_or("");
        EXPECT_NE(log.find(" end normal"), std::string::npos) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CallerTerminalFlood, ::testing::ValuesIn(kFloods),
                         [](const auto& info) { return std::string(info.param.What); });

// A board that looks at the door's output now and then and stops reading
// once the door has exited: the door's last lines before it ended (a
// start-up that failed with the line open) reached it whole.
TEST(CallerTerminal, ABoardThatStopsReadingAtTheExitGetsTheLastWords) {
    SampleBoard board(std::string(DOORKIT_SOURCE_DIR) + "/samples");
    const std::string config = *board.Dir().ReadFile("kv/kv.cfg");
    board.Dir().WriteFile("kv/kv.cfg",
                          config.substr(0, config.find("kv/data")) + "kv/nowhere\r\n10\r\n");
    PtyProcess door(
        board.DoorCommand(BuiltProgram("kv"), "kv/kv.cfg", LineKind::Pipes, DropFile::DoorSys));
    std::string received;
    const auto giveUp = std::chrono::steady_clock::now() + kE2eTimeout;
    while (std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(milliseconds(200));
        if (door.WaitExit(milliseconds(0))) break;
        received += door.Read(milliseconds(1));
    }
    EXPECT_NE(received.find("Error opening kv/nowhere/kv.dat"), std::string::npos) << received;
    EXPECT_NE(received.find("Please wait"), std::string::npos) << received;
}

}  // namespace
}  // namespace kit::testing
