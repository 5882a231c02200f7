/*
 * Orders player records by one average, highest first, either as decoded entries or as raw file
 * bytes. Both ways run the same GapSortRange steps over positions 2 to n, so equal keys yield the
 * same order in both. The byte way sorts keys with a list of indices and copies each record once,
 * at the end.
 */
#include "doors/kv/rank_sort.h"

#include <bit>
#include <cstdint>
#include <numeric>
#include <utility>

namespace kv {

float KeyOf(const PlayerRecord& player, RankKey key) {
    return key == RankKey::Month ? player.MonthKivo : player.AllTimeKivo;
}

float KeyIn(std::string_view record, RankKey key) {
    // 20 + 10 bytes of text and four 2-byte counts come first, so the month average starts at 38
    // and the all-time one 4 bytes later.
    const std::size_t at = key == RankKey::Month ? 38 : 42;
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(record[at + i])) << (8 * i);
    return std::bit_cast<float>(bits);
}

void RankSort(std::vector<PlayerRecord>& table, int n, RankKey key) {
    GapSortRange(
        2, n, n, [&](int r) { return KeyOf(table[r], key); },
        [&](int a, int b) { std::swap(table[a], table[b]); });
}

std::string RankSortRecords(std::string_view records, int n, RankKey key) {
    const auto count = static_cast<std::size_t>(std::max(n - 1, 0));
    std::vector<float> keys(count);
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    for (std::size_t i = 0; i < count; ++i)
        keys[i] = KeyIn(records.substr(i * kRecordSize, kRecordSize), key);
    GapSortRange(
        2, n, n, [&](int r) { return keys[static_cast<std::size_t>(r - 2)]; },
        [&](int a, int b) {
            // Key and index move together, so keys[i] stays the key of record order[i]; positions
            // start at 2, the vectors at 0.
            std::swap(keys[static_cast<std::size_t>(a - 2)], keys[static_cast<std::size_t>(b - 2)]);
            std::swap(order[static_cast<std::size_t>(a - 2)],
                      order[static_cast<std::size_t>(b - 2)]);
        });
    std::string sorted;
    sorted.reserve(records.size());
    for (const int i : order)
        sorted += records.substr(static_cast<std::size_t>(i) * kRecordSize, kRecordSize);
    return sorted;
}

}  // namespace kv
