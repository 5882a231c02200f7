#pragma once
// The 46-byte records of kv.dat: record 1 the header, records 2 to N one per
// player. Numbers are little-endian (int16, IEEE single), texts padded with
// blanks; every field is read and written on its own.

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/base/fixed_text.h"

namespace kv {

inline constexpr std::size_t kRecordSize = 46;

struct StatsHeader {
    float LastMonthKivo = 0;      // the best monthly average of the month closed last
    std::int16_t StatsMonth = 0;  // the calendar month the records hold
    kit::FixedText<20> Leader;
    kit::FixedText<20> SecondLeader;  // tied with the leader, else blanks
};

struct PlayerRecord {
    kit::FixedText<20> Name;
    kit::FixedText<10> LastPlayed;  // MM-DD-YYYY
    std::int16_t PlayedToday = 0;
    std::int16_t PlayedTotal = 0;
    std::int16_t PlayedMonth = 0;
    std::int16_t BestScore = 0;
    float MonthKivo = 0;
    float AllTimeKivo = 0;
};

// A record of fewer than 46 bytes reads its missing bytes as zero.
StatsHeader DecodeHeader(std::string_view bytes);
PlayerRecord DecodePlayer(std::string_view bytes);
std::string Encode(const StatsHeader& header);
std::string Encode(const PlayerRecord& player);

// Clears the month's games and average of the player record at `at` of
// the bytes, where it stands in the file.
void ClearMonth(std::string& records, std::size_t at);

// The record of the caller named `userName`: names are stored cut to 20
// characters, so the caller's name is cut the same way before comparing;
// blanks around either name do not count, letter case does.
bool IsCallersRecord(const PlayerRecord& player, std::string_view userName);
// The same test on a record as it stands in the file.
bool IsCallersRecord(std::string_view record, std::string_view userName);

}  // namespace kv
