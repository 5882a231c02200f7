#include "doors/kv/month_rollover.h"

#include "doors/kv/rank_sort.h"
#include "kit/terminal/output.h"

namespace kv {

void MonthRollover(kit::Door& door, Stats& stats) {
    const int month = CurrentMonth(door);
    if (stats.Header.StatsMonth == month) return;

    kit::ClearScreen(door);
    kit::DoorPrint(door, "Initializing new month, please wait...", 0, 0, 10);

    // The header stays locked through the roll-over: a node starting in the
    // same moments waits for it, then finds the month closed already and
    // names no leaders from records cleared meanwhile.
    const RecordLock headerLock = stats.File.LockRecord(1);
    stats.Header = DecodeHeader(stats.File.Read(1));
    if (stats.Header.StatsMonth == month) {
        FindPlayer(door, stats);
        return;
    }

    LoadRankTable(stats);
    RankSort(stats.RankTable, stats.N, RankKey::Month);

    StatsHeader& header = stats.Header;
    header.StatsMonth = static_cast<std::int16_t>(month);
    // Only the top two are looked at: a tie of three names the first two.
    if (stats.N > 1) {
        const PlayerRecord& first = stats.RankTable[2];
        header.LastMonthKivo = first.MonthKivo;
        header.Leader = first.Name.Text();
        if (stats.N > 2) {
            const PlayerRecord& second = stats.RankTable[3];
            header.SecondLeader = second.MonthKivo == first.MonthKivo ? second.Name.Text() : "";
        }
    }
    stats.File.Write(1, Encode(header));

    for (int r = 2; r <= stats.N; ++r) {
        const RecordLock lock = stats.File.LockRecord(r);
        PlayerRecord player = DecodePlayer(stats.File.Read(r));
        player.MonthKivo = 0;
        player.PlayedMonth = 0;
        stats.File.Write(r, Encode(player));
        stats.RankTable[r] = DecodePlayer(stats.File.Read(r));
    }

    FindPlayer(door, stats);
}

}  // namespace kv
