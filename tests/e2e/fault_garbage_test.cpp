// Garbage from the caller, on a socket (telnet) and on STDIO: every byte
// value, telnet commands cut in half, runs of NULs, a flood of 1 MB at a
// prompt. The door neither crashes nor hangs, and answers the next real key.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/door_call.h"

namespace kit::testing {
namespace {

constexpr const char* kMenu = "Your Choice [Enter = Quit] ( )?";

// Every byte but Enter and the menu's choices; from 255 down, so that the
// telnet command byte is followed by more garbage, not by the next key.
std::string EveryByte() {
    std::string bytes;
    for (int c = 255; c >= 0; --c) {
        if (c != '\r' && (c < '1' || c > '5')) bytes += static_cast<char>(c);
    }
    return bytes;
}

// Telnet commands, each cut where the next write takes it up.
const std::vector<std::string> kCutCommands = {
    "\xff",     "\xfb\x01", "\xff\xfa\x18", std::string("\0xterm", 6),
    "\xff",     "\xf0",     "\xff\xfd",     "\x03",
    "\xff",     "\xff",     "\xff\xfa",     "\x1f\x00\x50\x00",
    "\x19\xff", "\xf0"};

const std::string kFlood(1 << 20, 'x');

struct Garbage {
    const char* What;
    std::vector<std::string> Pieces;  // each sent in a write of its own
};

const Garbage kGarbage[] = {
    {"EveryByteValue", {EveryByte()}},
    {"TelnetCommandsCutInHalf", kCutCommands},
    {"Nuls", {std::string(10'000, '\0')}},
    {"AFloodOfOneMegabyte", {kFlood}},
};

// A key sent while a flood still fills the receive ring may be lost with
// it as an overrun: the key is sent again until the door shows `answer`.
bool AnsweredWhenSentAgain(DoorCall& call, const std::string& key, const std::string& answer) {
    const Deadline deadline(kE2eTimeout);
    while (!deadline.Passed()) {
        if (!call.Send(key)) return false;
        if (call.Shows(answer, milliseconds(200))) return true;
    }
    return false;
}

class CallerGarbage : public ::testing::TestWithParam<std::tuple<Garbage, LineKind>> {};

TEST_P(CallerGarbage, AtTheMenuLeavesTheDoorAnswering) {
    const auto& [garbage, kind] = GetParam();
    DoorCall call("kv", kind);
    ASSERT_TRUE(call.Shows(kMenu));
    for (const std::string& piece : garbage.Pieces) {
        ASSERT_TRUE(call.Send(piece));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // What the receive ring cannot take is lost as the driver's overruns,
    // a key in the same burst with it: the door answers a key sent again.
    EXPECT_TRUE(AnsweredWhenSentAgain(call, "4", "Rank by (1) This Month or (2) All-time?"));
    call.Line().HangUp();
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(0));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CallerGarbage,
                         ::testing::Combine(::testing::ValuesIn(kGarbage),
                                            ::testing::Values(LineKind::Socket, LineKind::Pipes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).What) +
                                    (std::get<1>(info.param) == LineKind::Socket ? "OnASocket"
                                                                                 : "OnStdio");
                         });

// Typed into the story's lines: they fill up, the door asks whether to save,
// and the answer no leaves the story as it was.
TEST(CallerGarbage, AFloodInTheComposerFillsTheLinesAndIsThrownAway) {
    DoorCall call("yl", LineKind::Socket);
    const std::string story = *call.Board().ReadFile("yl/data/yarns.txt");
    ASSERT_TRUE(call.Follow({{"(Enter = Exit)", "2\r"}, {"You may enter up to 12 lines.", kFlood}}))
        << call.Failed();
    ASSERT_TRUE(call.Shows("Save (Y/N)") && call.Shows("( )"));
    // The answer sent again: its field of one takes no second one.
    ASSERT_TRUE(AnsweredWhenSentAgain(call, "n", "n"));
    ASSERT_TRUE(call.Follow({{"", "\r"},
                             {"Press [ANY KEY] to continue:", " "},
                             {"(Enter = Exit)", "\r"},
                             {"Returning you to", ""}}))
        << call.Failed();
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(0));
    EXPECT_EQ(call.Board().ReadFile("yl/data/yarns.txt"), story);
}

}  // namespace
}  // namespace kit::testing
