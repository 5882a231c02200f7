#include "doors/kv/top_ten.h"

#include <algorithm>
#include <string>

#include "doors/kv/rank_sort.h"

namespace kv {
namespace {

// Records read at a time for the month's ten: few reads, and one buffer
// small enough to be used again from read to read.
constexpr int kChunk = 2048;

}  // namespace

void MonthTopTen::Add(std::string_view records) {
    for (std::size_t at = 0; at + kRecordSize <= records.size(); at += kRecordSize) {
        const std::string_view record = records.substr(at, kRecordSize);
        const float key = KeyIn(record, RankKey::Month);
        // Most players beat none of the ten.
        if (players_.size() == kTopPlayers && !(players_.back().MonthKivo < key)) continue;
        // Before the first it beats: after those level with it, who came
        // earlier in the file.
        const auto place = std::find_if(players_.begin(), players_.end(),
                                        [&](const auto& player) { return player.MonthKivo < key; });
        players_.insert(place, DecodePlayer(record));
        if (players_.size() > kTopPlayers) players_.pop_back();
    }
}

TopTen AllTimeTopTen(Stats& stats) {
    const int count = std::min(stats.N - 1, kTopPlayers);
    if (count <= 0) return {};
    const std::string records = stats.File.ReadRecords(2, count);
    TopTen players;
    for (int i = 0; i < count; ++i) {
        players.push_back(DecodePlayer(
            std::string_view(records).substr(kRecordSize * static_cast<std::size_t>(i))));
    }
    return players;
}

TopTen MonthTopTenOf(Stats& stats) {
    MonthTopTen top;
    std::string records;
    for (int first = 2; first <= stats.N; first += kChunk) {
        const int count = std::min(kChunk, stats.N - first + 1);
        stats.File.ReadRecords(first, count, records);
        top.Add(records);
    }
    return top.Players();
}

}  // namespace kv
