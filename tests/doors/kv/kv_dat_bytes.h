/*
 * Builds the exact bytes of a kv.dat file, which tests write to disk before a run or compare with
 * what the program left there. The helpers in bytes append one field at a time to a growing
 * string, so the order of their calls is the file layout. FileBytes joins a header and the players
 * in the order given.
 */
#pragma once
// kv.dat's records written the tests' own way, straight from the file
// layout: 46 bytes, little-endian int16 and IEEE single, texts padded with
// blanks.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kv::testing {

namespace bytes {

// Low byte first: 684 in two bytes is AC 02.
inline void Number(std::string& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Copies the bit pattern instead of converting the value, so 40.0f stays an IEEE single.
inline void Single(std::string& out, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Number(out, bits, 4);
}

// Longer text is cut to the width, so the fields after it keep their places.
inline void Text(std::string& out, const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    out += field;
}

}  // namespace bytes

// 4 + 2 + 20 + 20 = 46 bytes, as long as a player's record.
inline std::string HeaderBytes(float lastMonthKivo, int month, const std::string& leader,
                               const std::string& second = "") {
    std::string out;
    bytes::Single(out, lastMonthKivo);
    bytes::Number(out, static_cast<std::uint16_t>(month), 2);
    bytes::Text(out, leader, 20);
    bytes::Text(out, second, 20);
    return out;
}

struct Player {
    std::string Name;
    std::string Date = "12-23-2026";
    int Today = 0, Total = 0, Month = 0, Best = 0;
    float MonthKivo = 0, AllTimeKivo = 0;
};

// 20 + 10 + 4 * 2 + 4 + 4 = 46 bytes.
inline std::string PlayerBytes(const Player& p) {
    std::string out;
    bytes::Text(out, p.Name, 20);
    bytes::Text(out, p.Date, 10);
    for (const int counter : {p.Today, p.Total, p.Month, p.Best}) {
        bytes::Number(out, static_cast<std::uint16_t>(counter), 2);
    }
    bytes::Single(out, p.MonthKivo);
    bytes::Single(out, p.AllTimeKivo);
    return out;
}

inline std::string FileBytes(const std::string& header, const std::vector<Player>& players) {
    std::string out = header;
    for (const Player& p : players)
        out += PlayerBytes(p);
    return out;
}

}  // namespace kv::testing
