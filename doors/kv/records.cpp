/*
 * Converts header and player records between their structs and the 46 bytes they take in the file.
 * Decoding and encoding step through the fields with a reader and a writer that keep only a
 * running position, so the order of the calls is the file layout and must be the same in both
 * directions. Two helpers work on raw bytes at fixed offsets instead, and have to follow any
 * change of that layout.
 */
#include "doors/kv/records.h"

#include <bit>
#include <string>

namespace kv {
namespace {

// Reads the fields of one record in order. A whole record is read where it
// lies (a re-sort decodes every record of the file); a short one is copied
// and filled up with zeros first.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : bytes_(bytes) {
        if (bytes_.size() < kRecordSize) {
            padded_ = bytes;
            padded_.resize(kRecordSize, '\0');
            bytes_ = padded_;
        }
    }
    // After padding, bytes_ points into this object's own padded_; a copy would still point into
    // the original's.
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    std::uint32_t Unsigned(int size) {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            // Going through unsigned char keeps a byte such as 0xFF from being sign-extended over
            // the higher bits. The low byte comes first: 0x34, 0x12 gives 0x1234.
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at_++]))
                     << (8 * i);
        }
        return value;
    }
    std::int16_t Int16() { return static_cast<std::int16_t>(Unsigned(2)); }
    float Single() { return std::bit_cast<float>(Unsigned(4)); }
    // The result is a view into the record or the padded copy, so it must be copied before either
    // goes away.
    std::string_view Text(std::size_t size) {
        const std::string_view text = bytes_.substr(at_, size);
        at_ += size;
        return text;
    }

private:
    std::string_view bytes_;
    std::string padded_;
    std::size_t at_ = 0;
};

// The text without blanks around it, as a view of it.
std::string_view Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    // Text of blanks alone, or none at all, gives an empty view, so two blank names compare equal.
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// Appends the fields of one record in order.
class FieldWriter {
public:
    FieldWriter() { bytes_.reserve(kRecordSize); }
    void Unsigned(std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    // Negative values keep their 16-bit pattern: -1 becomes 0xFFFF and is written as two 0xFF
    // bytes.
    void Int16(std::int16_t value) { Unsigned(static_cast<std::uint16_t>(value), 2); }
    void Single(float value) { Unsigned(std::bit_cast<std::uint32_t>(value), 4); }
    // Nothing is padded or cut here; the fields after it land at their offsets only if the text
    // arrives at its full width.
    void Text(const std::string& text) { bytes_ += text; }
    // Moves the buffer out, so it can be called only on a writer that is being given up.
    std::string Bytes() && { return std::move(bytes_); }

private:
    std::string bytes_;
};

}  // namespace

StatsHeader DecodeHeader(std::string_view bytes) {
    FieldReader in(bytes);
    StatsHeader header;
    header.LastMonthKivo = in.Single();
    header.StatsMonth = in.Int16();
    header.Leader = in.Text(20);
    header.SecondLeader = in.Text(20);
    return header;
}

PlayerRecord DecodePlayer(std::string_view bytes) {
    FieldReader in(bytes);
    PlayerRecord player;
    player.Name = in.Text(20);
    player.LastPlayed = in.Text(10);
    player.PlayedToday = in.Int16();
    player.PlayedTotal = in.Int16();
    player.PlayedMonth = in.Int16();
    player.BestScore = in.Int16();
    player.MonthKivo = in.Single();
    player.AllTimeKivo = in.Single();
    return player;
}

std::string Encode(const StatsHeader& header) {
    FieldWriter out;
    out.Single(header.LastMonthKivo);
    out.Int16(header.StatsMonth);
    out.Text(header.Leader);
    out.Text(header.SecondLeader);
    return std::move(out).Bytes();
}

std::string Encode(const PlayerRecord& player) {
    FieldWriter out;
    out.Text(player.Name);
    out.Text(player.LastPlayed);
    out.Int16(player.PlayedToday);
    out.Int16(player.PlayedTotal);
    out.Int16(player.PlayedMonth);
    out.Int16(player.BestScore);
    out.Single(player.MonthKivo);
    out.Single(player.AllTimeKivo);
    return std::move(out).Bytes();
}

void ClearMonth(std::string& records, std::size_t at) {
    // The month's count follows the 30 bytes of text and two other 2-byte counts, at 34; BestScore
    // at 36 lies between it and the average and is kept.
    constexpr std::size_t kPlayedMonth = 34, kMonthKivo = 38;
    records.replace(at + kPlayedMonth, 2, 2, '\0');
    records.replace(at + kMonthKivo, 4, 4, '\0');
}

bool IsCallersRecord(const PlayerRecord& player, std::string_view userName) {
    return IsCallersRecord(std::string_view(player.Name.Text()), userName);
}

bool IsCallersRecord(std::string_view record, std::string_view userName) {
    // The cut comes before the trimming, so leading blanks use up part of the 20 characters, and a
    // blank left at the end by the cut does not spoil the match.
    return Trimmed(record.substr(0, 20)) == Trimmed(userName.substr(0, 20));
}

}  // namespace kv
