#pragma once
// A counted game moves one player in kv.dat, which is kept in the order the
// full re-sort gives. Only the records between the player's old and new
// place change: the sort's steps over them alone give the whole sort's
// order (see GapSortRange), so a game costs a few reads to find the place and
// one write of the records passed over.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// `count` whole records from record `first` on.
using RecordReader = std::function<std::string(int first, int count)>;

struct RankMove {
    int First = 0;        // the records rewritten start here
    std::string Records;  // in their new order
    int NewNumber = 0;    // where the player's record landed
};

// The records from the player's old place to the new one, first and last.
struct PassedRun {
    int First = 0;
    int Last = 0;
};

// The player's record, now `changed`, at record `at` of the file's n
// records, with the all-time average it had before (nothing for a record
// just appended as record n): the records it passes over, found by halving
// as the file is in order.
PassedRun FindPassedRun(const RecordReader& read, int n, int at, std::optional<float> oldAverage,
                        std::string_view changed);
// The move over that run. Nothing when the records around it are not in
// order: only a full re-sort knows where things go then.
std::optional<RankMove> MoveOverRun(const RecordReader& read, int n, int at, PassedRun run,
                                    std::string_view changed);

}  // namespace kv
