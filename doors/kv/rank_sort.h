#pragma once
// The order of the rank table: best average first, by a diminishing-gap
// exchange sort whose steps decide where tied players come out, and with
// that their ranks.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "doors/kv/records.h"

namespace kv {

enum class RankKey { Month, AllTime };

float KeyOf(const PlayerRecord& player, RankKey key);
// The key of a record as it stands in kv.dat, read without decoding the rest.
float KeyIn(std::string_view record, RankKey key);
// Reorders entries 2 to n of the table, descending by the key.
void RankSort(std::vector<PlayerRecord>& table, int n, RankKey key);
// The player records of kv.dat (records 2 to n, as bytes) in the order
// RankSort gives them, without decoding them.
std::string RankSortRecords(std::string_view records, int n, RankKey key);

// The sort's steps over the entries lo to hi of a table of n entries, with
// the gaps the whole table's sort takes. When every entry before lo ranks at
// least as high as each of lo to hi, every entry after hi at most as high,
// and the entries outside are in order, no step of the whole sort exchanges
// an entry outside: these steps then give exactly the whole sort's order.
template <class KeyAt, class Exchange>
void GapSortRange(int lo, int hi, int n, KeyAt key, Exchange exchange) {
    for (int gap = n / 2; gap > 0; gap /= 2) {
        if (gap > hi - lo) continue;  // no pair of the range is this far apart
        int limit = n - gap;
        int last = 0;
        do {
            last = 0;
            const int end = std::min(limit, hi - gap);
            for (int r = lo; r <= end; ++r) {
                if (key(r) < key(r + gap)) {
                    exchange(r, r + gap);
                    last = r;
                }
            }
            limit = last - gap;
        } while (last != 0);
    }
}

}  // namespace kv
