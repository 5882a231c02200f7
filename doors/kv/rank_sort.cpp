#include "doors/kv/rank_sort.h"

#include <utility>

namespace kv {

float KeyOf(const PlayerRecord& player, RankKey key) {
    return key == RankKey::Month ? player.MonthKivo : player.AllTimeKivo;
}

void RankSort(std::vector<PlayerRecord>& table, int n, RankKey key) {
    for (int gap = n / 2; gap > 0; gap /= 2) {
        int limit = n - gap;
        int last = 0;
        do {
            last = 0;
            for (int r = 2; r <= limit; ++r) {
                if (KeyOf(table[r], key) < KeyOf(table[r + gap], key)) {
                    std::swap(table[r], table[r + gap]);
                    last = r;
                }
            }
            limit = last - gap;
        } while (last != 0);
    }
}

}  // namespace kv
