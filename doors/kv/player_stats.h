#pragma once
// The caller's statistics as this node holds them: kv.dat open with its
// header, the caller's record and place, and the number of records N. The
// views read the players they show from the file as they show them
// (top_ten.h): no node holds the whole table.

#include <string>
#include <vector>

#include "doors/kv/records.h"
#include "doors/kv/stats_file.h"
#include "kit/session/door.h"

namespace kv {

struct Stats {
    explicit Stats(kit::Door& door) : File(door) {}

    StatsFile File;
    StatsHeader Header;
    PlayerRecord Caller;    // held for the whole session
    int RecordNumber = 0;   // where the caller's record is, N + 1 for a new caller
    int Rank = 0;           // RecordNumber - 1; 0 for a caller not yet in the file
    int N = 0;              // records in the file as this node knows them
    bool BestGame = false;  // the last counted game beat the caller's best score
    // Entry 1 is scratch space for the look-up of the caller's record.
    std::vector<PlayerRecord> RankTable;
};

// Today as MM-DD-YYYY, and its month.
std::string Today(kit::Door& door);
int CurrentMonth(kit::Door& door);

// Opens dataDir + "kv.dat", writing the header of a new file when it had
// none; the header in memory, N from the file's length, the rank table sized.
void OpenStatsFile(kit::Door& door, Stats& stats, const std::string& dataDir);
void ReadHeader(Stats& stats);
// The caller's record by UserName, its date brought to today; a caller who
// is not there yet gets a fresh record that reaches the file with the first
// counted game.
void FindPlayer(kit::Door& door, Stats& stats);
// Sets N from the file's length as it is now.
void TakeRecordCount(Stats& stats);

// Where the caller's record is now, behind the game gate: another
// node's game may have moved it since FindPlayer. 0 for a caller not in
// the file.
int LocatePlayerRecord(kit::Door& door, Stats& stats);

}  // namespace kv
