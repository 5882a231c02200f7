// A kv node killed (SIGKILL) while it re-sorts a kv.dat of 100,000 players,
// while two other nodes are in their games: once they have recorded theirs,
// kv.dat holds every player exactly once.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/doors/kv/kv_dat_bytes.h"
#include "tests/doors/kv/peg_moves.h"
#include "tests/e2e/door_call.h"
#include "tests/support/door_clock.h"
#include "tests/support/lock_probe.h"

namespace kit::testing {
namespace {

constexpr int kPlayers = 100'000;
constexpr std::size_t kRecord = 46;
constexpr const char* kMenu = "Your Choice [Enter = Quit] ( )?";
// Another node's lock may hold a step up for seconds of retries.
constexpr milliseconds kSharedStep{30000};

std::string PlayerName(int number) {
    const std::string digits = std::to_string(number);
    return "PLAYER " + std::string(7 - digits.size(), '0') + digits;
}

const std::vector<std::string> kCallers = {"Frank Boyd", "Gina Hart", "Hugo Lane"};

// The players in rank order, the three callers last with no game yet: a
// caller's first game takes the caller to the top, so that the re-sort moves
// every record of the file.
// The file is of the clock's month; everyone last played the day before.
std::string LargeKvDat(const DoorClock& clock) {
    std::vector<kv::testing::Player> players;
    for (int i = 1; i <= kPlayers; ++i) {
        const float average = 600.0f - 590.0f * static_cast<float>(i) / kPlayers;
        players.push_back({PlayerName(i), clock.Date(-1), 0, 20, 20, 684, average, average});
    }
    for (const std::string& caller : kCallers)
        players.push_back({caller, clock.Date(-1)});
    return kv::testing::FileBytes(kv::testing::HeaderBytes(0, clock.Month(), "NONE"), players);
}

// One node of the board: its own DOOR.SYS, the shared kv/data.
class Node {
public:
    Node(const TempDir& board, const DoorClock& clock, int number)
        : line_(LineKind::Pipes, Start(board, clock, number)), screen_(line_.FromProgram()) {}

    bool Shows(std::string_view text) { return screen_.WaitFor(text, kSharedStep); }
    bool Send(std::string_view keys) { return line_.Send(keys); }
    CallerLine& Line() { return line_; }

    // From the menu to the game's board.
    bool IntoAGame() { return Shows(kMenu) && Send("1") && Shows("..00..01..02.."); }
    // A game played to 684 and recorded.
    bool FinishTheGame() {
        return Send(kv::testing::JumpKeys(kv::testing::CentreSolution()) + "Q") &&
               Shows("Press any key to continue...") && Send(" ");
    }
    bool Leave() { return Shows(kMenu) && Send("\r") && Shows("Returning you to"); }

private:
    static Command Start(const TempDir& board, const DoorClock& clock, int number) {
        const std::string node = "node" + std::to_string(number);
        std::string dropFile = SampleDoorSys();
        dropFile.replace(dropFile.find("Frank Boyd"), 10,
                         kCallers[static_cast<std::size_t>(number - 1)]);
        board.WriteFile(node + "/DOOR.SYS", dropFile);
        board.WriteFile(node + "/kv.cfg", node +
                                              "/DOOR.SYS\r\nLantern Hill BBS\r\nWalt\r\nFenner\r\n"
                                              "kv/data\r\n100\r\n");
        Command command{.Argv = {BuiltProgram("kv"), node + "/kv.cfg", "STDIO"},
                        .WorkDir = board.Path().string()};
        clock.Put(command);
        return command;
    }

    CallerLine line_;
    VisibleText screen_;
};

// The name in the first player record.
std::string FirstName(int fd) {
    char name[20] = {};
    if (::pread(fd, name, sizeof name, kRecord) != sizeof name) return {};
    return std::string(name, sizeof name);
}

enum class KillMoment { WhileSorting, WhileWriting };

// Kills the node once its re-sort is under way: as soon as it holds its
// locks, or once the first records of the new order are on file
// (the caller's first game takes the caller to the top) and the rest not
// yet. False when it never came to that.
bool KillDuringResort(Node& node, const std::string& kvDat, KillMoment moment,
                      const std::string& caller) {
    const UniqueFd fd(::open(kvDat.c_str(), O_RDWR | O_CLOEXEC));
    const Deadline deadline(kSharedStep);
    // Looked at often enough to come well within the re-sort's write,
    // which takes a millisecond or more.
    constexpr auto kLook = std::chrono::microseconds(20);
    while (!AnyLockHeld(fd.Get())) {
        if (deadline.Passed()) return false;
        std::this_thread::sleep_for(kLook);
    }
    if (moment == KillMoment::WhileWriting) {
        std::string padded = caller;
        padded.resize(20, ' ');
        while (FirstName(fd.Get()) != padded) {
            if (!AnyLockHeld(fd.Get())) return false;
            std::this_thread::sleep_for(kLook);
        }
    }
    node.Line().Kill(SIGKILL);
    return true;
}

// How often each name is in kv.dat.
std::map<std::string, int> NameCounts(const std::string& bytes) {
    std::map<std::string, int> counts;
    for (std::size_t at = kRecord; at + kRecord <= bytes.size(); at += kRecord) {
        std::string name = bytes.substr(at, 20);
        name.erase(name.find_last_not_of(' ') + 1);
        ++counts[name];
    }
    return counts;
}

class KilledNode : public ::testing::TestWithParam<KillMoment> {};

TEST_P(KilledNode, DuringItsResortLosesAndDoublesNoPlayer) {
    SampleBoard board(std::string(DOORKIT_SOURCE_DIR) + "/samples");
    const DoorClock clock;
    board.Dir().WriteFile("kv/data/kv.dat", LargeKvDat(clock));
    const std::string kvDat = board.Dir().Path("kv/data/kv.dat").string();

    Node victim(board.Dir(), clock, 1);
    std::vector<std::unique_ptr<Node>> others;
    for (int number : {2, 3})
        others.push_back(std::make_unique<Node>(board.Dir(), clock, number));
    for (auto& other : others)
        ASSERT_TRUE(other->IntoAGame());

    ASSERT_TRUE(victim.IntoAGame());
    ASSERT_TRUE(victim.Send(kv::testing::JumpKeys(kv::testing::CentreSolution()) + "Q"));
    ASSERT_TRUE(KillDuringResort(victim, kvDat, GetParam(), kCallers[0]));
    EXPECT_EQ(victim.Line().WaitExit(), ExitStatus::KilledBy(SIGKILL));

    for (auto& other : others)
        ASSERT_TRUE(other->FinishTheGame());
    for (auto& other : others) {
        ASSERT_TRUE(other->Leave());
        EXPECT_EQ(other->Line().WaitExit(kSharedStep), ExitStatus::Exited(0));
    }

    const std::string bytes = *board.Dir().ReadFile("kv/data/kv.dat");
    EXPECT_EQ(bytes.size() % kRecord, 0u);
    std::map<std::string, int> counts = NameCounts(bytes);
    int lost = 0, doubled = 0;
    for (int i = 1; i <= kPlayers; ++i) {
        const int count = counts[PlayerName(i)];
        lost += count == 0;
        doubled += count > 1;
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(doubled, 0);
    for (const std::string& caller : kCallers) {
        std::string upper = caller;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(counts[caller] + (upper != caller ? counts[upper] : 0), 1) << caller;
    }
    EXPECT_EQ(bytes.size() / kRecord, 1u + kPlayers + kCallers.size());
}

INSTANTIATE_TEST_SUITE_P(Moments, KilledNode,
                         ::testing::Values(KillMoment::WhileSorting, KillMoment::WhileWriting),
                         [](const auto& info) {
                             return info.param == KillMoment::WhileSorting ? "WhileSorting"
                                                                           : "WhileWriting";
                         });

}  // namespace
}  // namespace kit::testing
