#include "kit/platform/line/utf8_line.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "kit/base/byte_lanes.h"
#include "kit/base/cp437.h"
#include "kit/base/utf8.h"

namespace kit {
namespace {

// How much one read off the line takes before decoding.
constexpr std::size_t kWireChunk = 4096;
// How many bytes are encoded for one write to the line: a large write
// leaves in writes of about this many, and one the line takes only in part
// is encoded no further than this.
constexpr std::size_t kEncodeChunk = 32 << 10;

std::string EncodingOf(std::uint8_t value) {
    std::string out;
    if (value == '\f') {
        // The kit clears a caller's screen with a form feed, which BBS
        // terminals obey and today's UTF-8 terminals only scroll by.
        out = "\x1b[H\x1b[2J";
    } else if (value < 0x80) {
        out += static_cast<char>(value);
    } else {
        AppendCp437AsUtf8(out, value);
    }
    return out;
}

// What each byte goes out as, worked out once: a screen file is megabytes.
// Each encoding is held in one word with its length in the word's last
// byte in memory, so that it is copied whole with one load and the write
// moves on by its length; the length lands beyond the encoding, where the
// next one goes.
struct Encodings {
    static constexpr int kLengthShift = std::endian::native == std::endian::little ? 56 : 0;
    std::array<std::uint64_t, 256> Words{};

    static std::size_t LengthOf(std::uint64_t word) { return (word >> kLengthShift) & 0xFF; }
    std::size_t Length(char byte) const { return LengthOf(Words[static_cast<std::uint8_t>(byte)]); }
};

const Encodings& EncodingTable() {
    static const Encodings table = [] {
        Encodings encodings;
        for (int value = 0; value < 256; ++value) {
            const std::string bytes = EncodingOf(static_cast<std::uint8_t>(value));
            static_assert(sizeof(std::uint64_t) > sizeof "\x1b[H\x1b[2J" - 1);
            std::uint64_t& word = encodings.Words[static_cast<std::size_t>(value)];
            std::memcpy(&word, bytes.data(), bytes.size());
            word |= std::uint64_t{bytes.size()} << Encodings::kLengthShift;
        }
        return encodings;
    }();
    return table;
}

// The wire form of the bytes, made in `wire`: kept from write to write, so
// that a large write neither allocates nor clears its room each time. Runs
// of sixteen bytes that go out as they are are copied as they stand.
std::string_view WireBytes(const Encodings& table, std::string_view bytes, std::string& wire) {
    using namespace lanes;
    constexpr std::size_t kSlack = sizeof(std::uint64_t);
    if (wire.size() < bytes.size() * kSlack) wire.resize(bytes.size() * kSlack);
    char* out = wire.data();
    const auto encode = [&](char character) {
        const std::uint64_t word = table.Words[static_cast<std::uint8_t>(character)];
        std::memcpy(out, &word, kSlack);
        out += Encodings::LengthOf(word);
    };
    std::size_t at = 0;
    for (; at + kWidth <= bytes.size(); at += kWidth) {
        const Lanes sixteen = Load(bytes, at);
        if (Any((sixteen >= 0x80) | (sixteen == '\f'))) {
#pragma GCC unroll 16
            for (std::size_t i = 0; i < kWidth; ++i)
                encode(static_cast<char>(sixteen[i]));
        } else {
            std::memcpy(out, bytes.data() + at, kWidth);
            out += kWidth;
        }
    }
    for (; at < bytes.size(); ++at)
        encode(bytes[at]);
    return {wire.data(), static_cast<std::size_t>(out - wire.data())};
}

// The byte a typed character comes in as. A character beyond ASCII that
// would come in as a control character (the CP437 glyphs of 1-31 and 127)
// is dropped: the door would take it for Enter, Backspace or Escape.
std::optional<char> Typed(char32_t codePoint) {
    if (codePoint < 0x80) return static_cast<char>(codePoint);
    const std::optional<std::uint8_t> byte = UnicodeToCp437(codePoint);
    if (!byte || *byte < 0x80) return std::nullopt;
    return static_cast<char>(*byte);
}

}  // namespace

void Utf8Line::Open(const LineSettings& settings) {
    heldInput_.clear();
    sentOfNext_ = 0;
    inner_->Open(settings);
}

std::size_t Utf8Line::Read(std::span<char> into) {
    // Every character ends in a byte of this read, so no more characters
    // come out than bytes went in: `into` always has room. Bytes that make
    // no character yet leave nothing this time, however many more wait:
    // they are read at the next look, so that a line bringing nothing but
    // such bytes never keeps the door from its clock and signals.
    std::array<char, kWireChunk> wire;
    const std::size_t got = inner_->Read(std::span(wire).first(std::min(wire.size(), into.size())));
    if (got == 0) return 0;
    heldInput_.append(wire.data(), got);

    std::size_t out = 0;
    std::string_view rest = heldInput_;
    while (!rest.empty()) {
        const Utf8Char decoded = DecodeUtf8(rest);
        if (decoded.Status == Utf8Status::Incomplete) break;
        if (decoded.Status == Utf8Status::Invalid) {
            rest.remove_prefix(1);
            continue;
        }
        if (const std::optional<char> byte = Typed(decoded.CodePoint)) into[out++] = *byte;
        rest.remove_prefix(decoded.Length);
    }
    heldInput_ = std::string(rest);
    return out;
}

std::size_t Utf8Line::Write(std::string_view bytes) {
    std::size_t accepted = 0;
    while (accepted < bytes.size()) {
        const std::string_view piece = bytes.substr(accepted, kEncodeChunk);
        const std::size_t taken = WritePiece(piece);
        accepted += taken;
        if (taken < piece.size()) break;
    }
    return accepted;
}

std::size_t Utf8Line::WritePiece(std::string_view bytes) {
    const Encodings& table = EncodingTable();
    const std::string_view wire = WireBytes(table, bytes, wire_);
    if (wire.empty()) return 0;
    const std::string_view unsent = wire.substr(sentOfNext_);
    std::size_t left = inner_->Write(unsent);
    if (left == unsent.size()) {
        sentOfNext_ = 0;
        return bytes.size();
    }

    std::size_t accepted = 0;
    for (char byte : bytes) {
        const std::size_t length = table.Length(byte) - sentOfNext_;
        if (left < length) {
            sentOfNext_ += left;
            break;
        }
        left -= length;
        sentOfNext_ = 0;
        ++accepted;
    }
    return accepted;
}

}  // namespace kit
