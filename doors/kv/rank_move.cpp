/*
 * Works out how one changed record moves in the ordered file, reading through the given reader and
 * writing nothing itself. FindPassedRun halves its way to the run between the old and new place,
 * which the caller can lock before MoveOverRun reads it. MoveOverRun checks the order around the
 * run, sorts its keys and hands back the records rearranged.
 */
#include "doors/kv/rank_move.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

#include "doors/kv/rank_sort.h"
#include "doors/kv/records.h"

namespace kv {
namespace {

float AverageIn(std::string_view record) {
    return KeyIn(record, RankKey::AllTime);
}

}  // namespace

// From the first that ranks below the new average (moving up) or to the last
// that ranks above it (moving down).
PassedRun FindPassedRun(const RecordReader& read, int n, int at, std::optional<float> oldAverage,
                        std::string_view changed) {
    const float average = AverageIn(changed);
    auto averageAt = [&](int r) { return AverageIn(read(r, 1)); };
    if (!oldAverage || average > *oldAverage) {
        // Players level with the new average stay ahead. With 30, 25, 20 in records 2 to 4 and
        // record 4 now 27, the run is 3 to 4.
        int low = 2, high = at;  // the first of low..at-1 below it, else at
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (averageAt(middle) < average) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return {low, at};
    }
    if (average < *oldAverage) {
        int low = at, high = n;  // the last of at+1..n above it, else at
        while (low < high) {
            // Rounded up: otherwise low = middle would loop for ever once high is low + 1.
            const int middle = low + (high - low + 1) / 2;
            if (averageAt(middle) > average) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        return {at, low};
    }
    // An unchanged average still gives a run of one, so the record's other new fields reach the
    // file.
    return {at, at};
}

std::optional<RankMove> MoveOverRun(const RecordReader& read, int n, int at, PassedRun run,
                                    std::string_view changed) {
    const int lo = run.First, hi = run.Last;

    // The run with one neighbour on each side, to see that it is in order.
    const int first = std::max(lo - 1, 2), last = std::min(hi + 1, n);
    std::string bytes = read(first, last - first + 1);
    // The file still holds the player's old record here.
    bytes.replace(static_cast<std::size_t>(at - first) * kRecordSize, kRecordSize, changed);
    std::vector<float> keys;
    for (int r = first; r <= last; ++r)
        keys.push_back(AverageIn(std::string_view(bytes).substr((r - first) * kRecordSize)));
    auto keyAt = [&](int r) -> float& { return keys[static_cast<std::size_t>(r - first)]; };

    float previous = std::numeric_limits<float>::infinity();
    bool inOrder = true;
    for (int r = first; r <= last; ++r) {
        // The changed record is out of place until the sort, so only the others must descend.
        if (r == at) continue;
        inOrder = inOrder && keyAt(r) <= previous;
        previous = keyAt(r);
    }
    // These bounds include the changed key, as the neighbours must enclose it too for the short
    // sort to match the whole one.
    const auto [lowest, highest] = std::minmax_element(&keyAt(lo), &keyAt(hi) + 1);
    if (lo > first) inOrder = inOrder && keyAt(first) >= *highest;
    if (hi < last) inOrder = inOrder && keyAt(last) <= *lowest;
    if (!inOrder) return std::nullopt;

    std::vector<int> order(static_cast<std::size_t>(hi - lo + 1));
    std::iota(order.begin(), order.end(), lo);
    // The gaps come from n, not from the run's length, because they decide how ties come out.
    GapSortRange(lo, hi, n, keyAt, [&](int a, int b) {
        std::swap(keyAt(a), keyAt(b));
        std::swap(order[static_cast<std::size_t>(a - lo)], order[static_cast<std::size_t>(b - lo)]);
    });

    RankMove move;
    move.First = lo;
    move.Records.reserve(order.size() * kRecordSize);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int from = order[i];
        if (from == at) move.NewNumber = lo + static_cast<int>(i);
        move.Records += std::string_view(bytes).substr((from - first) * kRecordSize, kRecordSize);
    }
    return move;
}

}  // namespace kv
