// ranks: a counted game recorded in kv.dat (RecordGame, with its re-sort of
// the whole file under the whole-file lock) for 1,000, 10,000 and 100,000
// players, beside std::sort of the same table in memory.

#include <algorithm>
#include <string>
#include <vector>

#include "bench/support/report.h"
#include "bench/support/timing.h"
#include "doors/kv/player_stats.h"
#include "doors/kv/record_game.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_door.h"

namespace bench {
namespace {

constexpr int kGames = 5;
constexpr int kScore = 684;

std::string PlayerName(int number) {
    std::string digits = std::to_string(number);
    return "PLAYER " + std::string(7 - digits.size(), '0') + digits;
}

// The players as a kept file holds them: by all-time average, best first.
std::vector<kv::PlayerRecord> RankedPlayers(int count, const std::string& today) {
    std::vector<kv::PlayerRecord> players(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        kv::PlayerRecord& p = players[static_cast<std::size_t>(i)];
        p.Name = PlayerName(i + 1);
        p.LastPlayed = today;
        p.PlayedTotal = p.PlayedMonth = 20;
        p.BestScore = 684;
        p.AllTimeKivo = p.MonthKivo =
            600.0f - 590.0f * static_cast<float>(i) / static_cast<float>(count);
    }
    return players;
}

void WriteKvDat(const kit::testing::TempDir& dir, const std::vector<kv::PlayerRecord>& players) {
    kv::StatsHeader header;
    header.StatsMonth = 12;
    header.Leader = "NONE";
    std::string bytes = kv::Encode(header);
    for (const kv::PlayerRecord& p : players)
        bytes += kv::Encode(p);
    dir.WriteFile("kv.dat", bytes);
}

struct Timings {
    double RecordGameMs = 0;
    double SortMs = 0;
    bool Complete = true;
};

// The median of kGames games of the caller in the middle of the table.
Timings Measure(int count) {
    kit::testing::TestDoor t;
    t.StartLocal(1);
    const std::string today = kv::Today(t.door);
    std::vector<kv::PlayerRecord> players = RankedPlayers(count, today);
    kit::testing::TempDir dir;
    WriteKvDat(dir, players);
    const int middle = count / 2;
    t.s.UserName = PlayerName(middle + 1);

    kv::Stats stats(t.door);
    kv::OpenStatsFile(t.door, stats, dir.Path().string() + "/");
    kv::FindPlayer(t.door, stats);

    std::vector<double> games, sorts;
    for (int game = 0; game < kGames; ++game) {
        t.SysopTypes("x");  // for the report's pause
        const Instant start = Now();
        const bool ended = t.Run([&] { kv::RecordGame(t.door, stats, kScore); }).has_value();
        games.push_back(Seconds(start, Now()) * 1e3);
        if (ended) return {0, 0, false};

        // The same table as the game left it before its re-sort: the
        // caller's record changed in place.
        std::vector<kv::PlayerRecord> table = players;
        table[static_cast<std::size_t>(middle)] = stats.Caller;
        const Instant sortStart = Now();
        std::sort(table.begin(), table.end(),
                  [](const kv::PlayerRecord& a, const kv::PlayerRecord& b) {
                      return a.AllTimeKivo > b.AllTimeKivo;
                  });
        sorts.push_back(Seconds(sortStart, Now()) * 1e3);
        players = std::move(table);
    }
    return {Median(games), Median(sorts), true};
}

}  // namespace
}  // namespace bench

int main() {
    using namespace bench;
    Report report("ranks", "RecordGame with its re-sort of kv.dat, median of 5 games");
    double previous = 0, worstAtLargest = 0;
    std::string summary;
    for (const int count : {1000, 10000, 100000}) {
        const Timings timings = Measure(count);
        if (!timings.Complete) {
            report.Goal(false, "a game recorded for " + std::to_string(count) + " players");
            continue;
        }
        const std::string players = std::to_string(count) + " players";
        report.Figure("RecordGame, " + players, timings.RecordGameMs, "ms", "std::sort",
                      timings.SortMs, 3);
        if (previous > 0) {
            report.Figure("growth to " + players + " (10x the players)",
                          timings.RecordGameMs / previous, "x", 1);
        }
        previous = timings.RecordGameMs;
        worstAtLargest = timings.RecordGameMs;
        summary += players + " " + Fixed(timings.RecordGameMs, 1) + " ms (std::sort " +
                   Fixed(timings.SortMs, 2) + "), ";
    }
    report.Goal(worstAtLargest > 0 && worstAtLargest < 200,
                "100,000 players under 200 ms a game (" + Fixed(worstAtLargest, 1) + " ms)");
    return report.Summary(summary.substr(0, summary.size() - 2));
}
