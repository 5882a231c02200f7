#include "doors/kv/month_rollover.h"

#include <numeric>
#include <string>
#include <vector>

#include "doors/kv/rank_sort.h"
#include "kit/terminal/output.h"

namespace kv {
namespace {

// Records read at a time for the month's averages.
constexpr int kChunk = 4096;

// The record numbers of the month's first two by the month's sort, or 0:
// the sort runs on the averages alone, not on the whole records.
std::pair<int, int> MonthLeaders(Stats& stats) {
    const auto count = static_cast<std::size_t>(std::max(stats.N - 1, 0));
    std::vector<float> keys;
    keys.reserve(count);
    for (int first = 2; first <= stats.N; first += kChunk) {
        const int n = std::min(kChunk, stats.N - first + 1);
        const std::string records = stats.File.ReadRecords(first, n);
        for (int i = 0; i < n; ++i) {
            keys.push_back(
                KeyIn(std::string_view(records).substr(i * kRecordSize), RankKey::Month));
        }
    }
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 2);
    auto at = [](int r) { return static_cast<std::size_t>(r - 2); };
    GapSortRange(
        2, stats.N, stats.N, [&](int r) { return keys[at(r)]; },
        [&](int a, int b) {
            std::swap(keys[at(a)], keys[at(b)]);
            std::swap(order[at(a)], order[at(b)]);
        });
    return {count > 0 ? order[0] : 0, count > 1 ? order[1] : 0};
}

}  // namespace

void MonthRollover(kit::Door& door, Stats& stats) {
    const int month = CurrentMonth(door);
    if (stats.Header.StatsMonth == month) return;

    kit::ClearScreen(door);
    kit::DoorPrint(door, "Initializing new month, please wait...", 0, 0, 10);

    // A node starting in the same moments waits for the lock, then finds
    // the month closed already.
    RecordLock whole = stats.File.LockWhole();
    ReadHeader(stats);
    if (stats.Header.StatsMonth != month) CloseMonth(door, stats);
    whole.Release();

    FindPlayer(door, stats);
}

void CloseMonth(kit::Door& door, Stats& stats) {
    TakeRecordCount(stats);
    const auto [first, second] = MonthLeaders(stats);

    StatsHeader header = stats.Header;
    header.StatsMonth = static_cast<std::int16_t>(CurrentMonth(door));
    // Only the top two are looked at: a tie of three names the first two.
    if (first != 0) {
        const PlayerRecord leader = DecodePlayer(stats.File.Read(first));
        header.LastMonthKivo = leader.MonthKivo;
        header.Leader = leader.Name.Text();
        if (second != 0) {
            const PlayerRecord next = DecodePlayer(stats.File.Read(second));
            header.SecondLeader = next.MonthKivo == leader.MonthKivo ? next.Name.Text() : "";
        }
    }

    Journal journal = stats.File.JournalFor(Journal::Kind::Month);
    journal.Bytes = Encode(header);
    stats.File.WriteJournalled(journal);
    stats.Header = header;
}

}  // namespace kv
