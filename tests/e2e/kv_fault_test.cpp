// Kivo under the faults that lose games: the caller hanging up on the last
// screens, a node killed while it closes a month, and sixteen nodes playing
// on one large kv.dat at once. Every game a caller finished is on file.

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/doors/kv/kv_dat_bytes.h"
#include "tests/doors/kv/peg_moves.h"
#include "tests/e2e/door_call.h"
#include "tests/support/door_clock.h"

namespace kit::testing {
namespace {

using kv::testing::HeaderBytes;
using kv::testing::Player;
using kv::testing::PlayerBytes;

constexpr std::size_t kSize = 46;
constexpr const char* kMenu = "Your Choice [Enter = Quit] ( )?";
constexpr const char* kChart = "..00..01..02..";
constexpr const char* kEndMessage = "Press [Q] to continue.";
constexpr const char* kReport = "Press any key to continue...";

std::int16_t Int16At(const std::string& record, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<unsigned char>(record[at]) |
                                     (static_cast<unsigned char>(record[at + 1]) << 8));
}

float SingleAt(const std::string& record, std::size_t at) {
    float value = 0;
    std::memcpy(&value, record.data() + at, sizeof value);
    return value;
}

// The keys of a game that leaves no jump: the last peg in the centre (684)
// or beside it (184).
std::string WholeGame(bool centre) {
    std::vector<kv::testing::Jump> jumps = kv::testing::FirstJumps(centre ? 31 : 30);
    if (!centre) jumps.push_back({5, 4, 7, 4});
    return kv::testing::JumpKeys(jumps);
}

// Players ranked by all-time average, each a little below the one before,
// who last played the day before the clock's moment.
std::string RankedPlayers(int count, const DoorClock& clock) {
    std::string records;
    records.reserve(static_cast<std::size_t>(count) * kSize);
    for (int i = 0; i < count; ++i) {
        const float average = 700.0f - 0.005f * static_cast<float>(i);
        records += PlayerBytes(
            {"PLAYER " + std::to_string(i), clock.Date(-1), 0, 20, 5, 684, average - 100, average});
    }
    return records;
}

// The caller's record in the file, or nothing.
std::optional<std::string> RecordOf(const std::string& file, const std::string& name) {
    const std::string field = (name + std::string(20, ' ')).substr(0, 20);
    for (std::size_t at = kSize; at + kSize <= file.size(); at += kSize) {
        if (file.compare(at, 20, field) == 0) return file.substr(at, kSize);
    }
    return std::nullopt;
}

// ---- The caller hangs up on the last screens ----

struct LastScreen {
    const char* What;
    std::vector<Step> Steps;
};

class HangUpAfterTheGame : public ::testing::TestWithParam<std::tuple<LastScreen, LineKind>> {};

TEST_P(HangUpAfterTheGame, LeavesTheGameOnFile) {
    const auto& [screen, kind] = GetParam();
    DoorCall call("kv", kind);
    ASSERT_TRUE(call.Follow(screen.Steps)) << call.Failed();
    call.Line().HangUp();
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(0));
    const std::optional<std::string> file = call.Board().ReadFile("kv/data/kv.dat");
    ASSERT_TRUE(file);
    const std::optional<std::string> record = RecordOf(*file, "Frank Boyd");
    ASSERT_TRUE(record);
    EXPECT_EQ(Int16At(*record, 32), 1);    // games in total
    EXPECT_EQ(Int16At(*record, 36), 684);  // the best score
    EXPECT_EQ(SingleAt(*record, 42), 684.0f);
}

const LastScreen kLastScreens[] = {
    {"AtTheFinalScore", {{kMenu, "1"}, {kChart, WholeGame(true)}, {kEndMessage, ""}}},
    {"AtTheReport", {{kMenu, "1"}, {kChart, WholeGame(true)}, {kEndMessage, "Q"}, {kReport, ""}}},
};

INSTANTIATE_TEST_SUITE_P(Kivo, HangUpAfterTheGame,
                         ::testing::Combine(::testing::ValuesIn(kLastScreens),
                                            ::testing::Values(LineKind::Socket, LineKind::Pipes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).What) +
                                    (std::get<1>(info.param) == LineKind::Socket ? "OnASocket"
                                                                                 : "OnStdio");
                         });

// ---- Nodes of their own on one board ----

// A node's caller and configuration, sharing the board's kv/data.
Command NodeCommand(const SampleBoard& board, const DoorClock& clock, int node,
                    const std::string& caller) {
    const std::string name = "node" + std::to_string(node);
    std::string doorSys = SampleDoorSys();
    doorSys.replace(doorSys.find("Frank Boyd"), 10, caller);
    board.Dir().WriteFile(name + "/DOOR.SYS", doorSys);
    board.Dir().WriteFile(name + ".cfg", name +
                                             "/DOOR.SYS\r\nLantern Hill BBS\r\nWalt\r\nFenner\r\n"
                                             "kv/data\r\n32000\r\n");
    Command command{.Argv = {BuiltProgram("kv"), name + ".cfg", "STDIO"},
                    .WorkDir = board.Dir().Path().string()};
    clock.Put(command);
    return command;
}

// ---- A node killed while it closes the month ----

// Waits for kv.dat.jnl to be renamed into place in the directory.
class JournalWatch {
public:
    explicit JournalWatch(const std::filesystem::path& dir) : fd_(::inotify_init1(IN_CLOEXEC)) {
        ::inotify_add_watch(fd_, dir.c_str(), IN_MOVED_TO);
    }
    ~JournalWatch() { ::close(fd_); }
    JournalWatch(const JournalWatch&) = delete;
    JournalWatch& operator=(const JournalWatch&) = delete;

    bool Wait(milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<milliseconds>(end - std::chrono::steady_clock::now());
            pollfd watch{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&watch, 1, static_cast<int>(left.count())) <= 0)
                return false;
            alignas(inotify_event) char events[4096];
            const ssize_t n = ::read(fd_, events, sizeof events);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (event->len > 0 && std::strcmp(event->name, "kv.dat.jnl") == 0) return true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
};

TEST(KivoKilled, InTheMonthsCloseIsFinishedByTheNextNode) {
    constexpr int kPlayers = 200'000;
    const DoorClock clock;
    const int month = clock.Month();
    const int lastMonth = month == 1 ? 12 : month - 1;
    const std::string players = RankedPlayers(kPlayers, clock);
    const std::string before = HeaderBytes(0, lastMonth, "NONE") + players;
    // After the close: PLAYER 0 had the best month, every month cleared.
    std::string cleared = players;
    for (std::size_t at = 0; at < cleared.size(); at += kSize) {
        cleared.replace(at + 34, 2, 2, '\0');
        cleared.replace(at + 38, 4, 4, '\0');
    }
    const std::string after = HeaderBytes(600, month, "PLAYER 0") + cleared;

    SampleBoard board(std::string(DOORKIT_SOURCE_DIR) + "/samples");
    bool halfWay = false;
    // The close can be quicker than the kill; then the node is killed again
    // on a fresh file.
    for (int attempt = 0; attempt < 5 && !halfWay; ++attempt) {
        board.Dir().WriteFile("kv/data/kv.dat", before);
        JournalWatch watch(board.Dir().Path("kv/data"));
        CallerLine node(LineKind::Pipes, NodeCommand(board, clock, 1, "Killed Node"));
        ASSERT_TRUE(watch.Wait(kE2eTimeout));
        node.Kill(SIGKILL);
        node.WaitExit();
        halfWay = std::filesystem::exists(board.Dir().Path("kv/data/kv.dat.jnl"));
    }
    ASSERT_TRUE(halfWay) << "every close ended before its node was killed";
    // The fault: the month not closed, its close begun.
    EXPECT_TRUE(board.Dir().ReadFile("kv/data/kv.dat") != after);

    CallerLine next(LineKind::Pipes, NodeCommand(board, clock, 2, "Next Node"));
    VisibleText screen(next.FromProgram());
    ASSERT_TRUE(screen.WaitFor(kMenu));
    EXPECT_TRUE(board.Dir().ReadFile("kv/data/kv.dat") == after);
    EXPECT_FALSE(std::filesystem::exists(board.Dir().Path("kv/data/kv.dat.jnl")));
    next.HangUp();
    EXPECT_EQ(next.WaitExit(), ExitStatus::Exited(0));
}

// ---- Sixteen nodes on 100,000 players ----

struct NodeResult {
    int Finished = 0;  // games whose final score the caller saw
    std::string Failed;
};

// Calls one after another for as long as the test runs: whole games, the
// caller now and then hanging up at the final score, else reading the
// report; every fourth call left through the menu (with the bulletin).
NodeResult RunNode(const SampleBoard& board, const DoorClock& clock, int node,
                   const std::string& caller, const std::atomic<bool>& stop) {
    NodeResult result;
    constexpr milliseconds kSharedStep{30000};
    for (int call = 0; !stop; ++call) {
        CallerLine line(LineKind::Pipes, NodeCommand(board, clock, node, caller));
        VisibleText screen(line.FromProgram());
        bool hungUp = false;
        for (int game = 0; game < 3 && !hungUp; ++game) {
            if (!screen.WaitFor(kMenu, kSharedStep)) return {result.Finished, "no menu"};
            line.Send("1");
            if (!screen.WaitFor(kChart, kSharedStep)) return {result.Finished, "no board"};
            line.Send(WholeGame((node + call + game) % 2 == 0));
            if (!screen.WaitFor(kEndMessage, kSharedStep)) return {result.Finished, "no end"};
            ++result.Finished;
            hungUp = (call + game) % 3 == 2 || stop;
            if (hungUp) break;
            line.Send("Q");
            if (!screen.WaitFor(kReport, kSharedStep)) return {result.Finished, "no report"};
            line.Send(" ");
        }
        if (!hungUp && call % 4 == 3) {
            if (!screen.WaitFor(kMenu, kSharedStep)) return {result.Finished, "no last menu"};
            line.Send("\r");
            if (!screen.WaitFor("Returning you to", kSharedStep))
                return {result.Finished, "no goodbye"};
        } else {
            line.HangUp();
        }
        if (line.WaitExit(kSharedStep) != ExitStatus::Exited(0))
            return {result.Finished, "no exit"};
    }
    return result;
}

TEST(KivoNodes, SixteenOnALargeFileLoseNoFinishedGame) {
    constexpr int kNodes = 16, kPlayers = 100'000;
    SampleBoard board(std::string(DOORKIT_SOURCE_DIR) + "/samples");
    const DoorClock clock;
    board.Dir().WriteFile("kv/data/kv.dat",
                          HeaderBytes(0, clock.Month(), "NONE") + RankedPlayers(kPlayers, clock));

    std::atomic<bool> stop = false;
    std::vector<NodeResult> results(kNodes);
    std::vector<std::thread> nodes;
    for (int i = 0; i < kNodes; ++i) {
        nodes.emplace_back([&, i] {
            results[static_cast<std::size_t>(i)] =
                RunNode(board, clock, i + 1, "NODE CALLER " + std::to_string(i + 1), stop);
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    stop = true;
    for (std::thread& node : nodes)
        node.join();

    const std::optional<std::string> file = board.Dir().ReadFile("kv/data/kv.dat");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), kSize * (1 + kPlayers + kNodes));
    int finished = 0, recorded = 0;
    for (int i = 0; i < kNodes; ++i) {
        const NodeResult& result = results[static_cast<std::size_t>(i)];
        EXPECT_EQ(result.Failed, "") << "node " << i + 1;
        const std::optional<std::string> record =
            RecordOf(*file, "NODE CALLER " + std::to_string(i + 1));
        const int games = record ? Int16At(*record, 32) : 0;
        EXPECT_EQ(games, result.Finished) << "node " << i + 1;
        finished += result.Finished;
        recorded += games;
    }
    EXPECT_GT(finished, kNodes);
    EXPECT_EQ(recorded, finished);
    // Still in order, best first.
    for (std::size_t at = 2 * kSize; at < file->size(); at += kSize)
        ASSERT_GE(SingleAt(*file, at - kSize + 42), SingleAt(*file, at + 42)) << at / kSize + 1;
    EXPECT_FALSE(std::filesystem::exists(board.Dir().Path("kv/data/kv.dat.jnl")));
}

}  // namespace
}  // namespace kit::testing
