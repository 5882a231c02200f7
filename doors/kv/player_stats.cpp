#include "doors/kv/player_stats.h"

#include <algorithm>

#include "doors/kv/rank_sort.h"
#include "kit/base/number_text.h"
#include "kit/drivers/dos_helpers.h"
#include "kit/platform/os/clock.h"
#include "kit/session/session_time.h"

namespace kv {
namespace {

// Records looked through per read: few reads for a large file, and little
// read past the caller's record.
constexpr int kScanChunk = 1024;

PlayerRecord RecordIn(std::string_view records, int index) {
    return DecodePlayer(records.substr(kRecordSize * static_cast<std::size_t>(index), kRecordSize));
}

// The first record from 2 to N that is the caller's, read into entry 1 of
// the rank table; 0 when there is none.
int ScanForCaller(kit::Door& door, Stats& stats) {
    for (int first = 2; first <= stats.N; first += kScanChunk) {
        const int count = std::min(kScanChunk, stats.N - first + 1);
        const std::string records = stats.File.ReadRecords(first, count);
        for (int i = 0; i < count; ++i) {
            const std::string_view record =
                std::string_view(records).substr(kRecordSize * static_cast<std::size_t>(i));
            if (!IsCallersRecord(record, door.Session.UserName)) continue;
            stats.RankTable[1] = RecordIn(records, i);
            return first + i;
        }
    }
    return 0;
}

// The first record of those with this all-time average, by halving over a
// file in order, best first.
int FirstWithAverage(Stats& stats, float average) {
    int low = 2, high = stats.N + 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (KeyIn(stats.File.Read(middle), RankKey::AllTime) > average) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

struct PlayerPlace {
    int RecordNumber = 0;
    RecordLock Lock;
};

// The caller's record locked, read into entry 1 of the rank table; record
// number 0 when the caller has none. Another node's re-sort may move the
// record between the look and the lock: then it is looked for again.
PlayerPlace LockCallersRecord(kit::Door& door, Stats& stats) {
    for (;;) {
        const int found = ScanForCaller(door, stats);
        if (found == 0) return {};
        RecordLock lock = stats.File.LockRecord(found);
        stats.RankTable[1] = DecodePlayer(stats.File.Read(found));
        if (IsCallersRecord(stats.RankTable[1], door.Session.UserName)) {
            return {found, std::move(lock)};
        }
    }
}

StatsHeader NewFileHeader(kit::Door& door) {
    StatsHeader header;
    header.StatsMonth = static_cast<std::int16_t>(CurrentMonth(door));
    header.Leader = "NONE";
    return header;
}

}  // namespace

std::string Today(kit::Door& door) {
    return kit::DateText(door.Os.Time());
}

int CurrentMonth(kit::Door& door) {
    return static_cast<int>(kit::NumericValue(Today(door).substr(0, 2)));
}

void OpenStatsFile(kit::Door& door, Stats& stats, const std::string& dataDir) {
    const std::string path = dataDir + "kv.dat";
    const bool existed = kit::FileExists(path) == -1;
    stats.File.Open(path);
    // A file that was made but never got its header counts as new.
    if (!existed || stats.File.RecordCount() == 0) {
        stats.Header = NewFileHeader(door);
        stats.File.Write(1, Encode(stats.Header));
    } else {
        ReadHeader(stats);
    }
    TakeRecordCount(stats);
}

void ReadHeader(Stats& stats) {
    stats.Header = DecodeHeader(stats.File.Read(1));
}

void TakeRecordCount(Stats& stats) {
    stats.N = stats.File.RecordCount();
    // Entry 1, the scratch entry, is all a look-up needs.
    if (stats.RankTable.size() < 2) stats.RankTable.resize(2);
}

void FindPlayer(kit::Door& door, Stats& stats) {
    const std::string today = Today(door);
    PlayerPlace place = LockCallersRecord(door, stats);
    if (place.RecordNumber == 0) {
        stats.Caller = PlayerRecord{};
        stats.Caller.Name = door.Session.UserName;
        stats.Caller.LastPlayed = today;
        stats.RecordNumber = stats.N + 1;
        stats.Rank = 0;
        return;
    }
    stats.Caller = stats.RankTable[1];
    stats.RecordNumber = place.RecordNumber;
    stats.Rank = place.RecordNumber - 1;
    if (stats.Caller.LastPlayed.Text() != today) {
        stats.Caller.PlayedToday = 0;
        stats.Caller.LastPlayed = today;
        stats.File.Write(place.RecordNumber, Encode(stats.Caller));
    }
}

int LocatePlayerRecord(kit::Door& door, Stats& stats) {
    const std::string& name = door.Session.UserName;
    // Where it was, unless another node's game moved it a place or two.
    if (stats.RecordNumber >= 2 && stats.RecordNumber <= stats.N &&
        IsCallersRecord(stats.File.Read(stats.RecordNumber), name)) {
        return stats.RecordNumber;
    }
    // Among the players level with it, as the file is in order; a caller
    // new to the file, or a file out of order, is looked for everywhere.
    if (stats.Rank != 0) {
        const float average = stats.Caller.AllTimeKivo;
        for (int r = FirstWithAverage(stats, average); r <= stats.N; ++r) {
            const std::string record = stats.File.Read(r);
            if (KeyIn(record, RankKey::AllTime) != average) break;
            if (IsCallersRecord(record, name)) return r;
        }
    }
    return ScanForCaller(door, stats);
}

}  // namespace kv
