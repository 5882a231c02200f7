#include "kit/platform/line/utf8_line.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "kit/base/cp437.h"
#include "kit/base/utf8.h"

namespace kit {
namespace {

// How much one read off the line takes before decoding.
constexpr std::size_t kWireChunk = 4096;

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

// What each byte goes out as, worked out once and copied a word at a time:
// a screen file is megabytes.
struct Encoding {
    std::array<char, 8> Bytes{};
    std::uint8_t Length = 0;
};
using Encodings = std::array<Encoding, 256>;

const Encodings& EncodingTable() {
    static const Encodings table = [] {
        Encodings encodings;
        for (int value = 0; value < 256; ++value) {
            const std::string bytes = EncodingOf(static_cast<std::uint8_t>(value));
            Encoding& encoding = encodings[static_cast<std::size_t>(value)];
            std::copy(bytes.begin(), bytes.end(), encoding.Bytes.begin());
            encoding.Length = static_cast<std::uint8_t>(bytes.size());
        }
        return encodings;
    }();
    return table;
}

const Encoding& Encoded(const Encodings& table, char byte) {
    return table[static_cast<std::uint8_t>(byte)];
}

// The wire form of the bytes.
std::string WireBytes(const Encodings& table, std::string_view bytes) {
    constexpr std::size_t kSlack = sizeof(Encoding::Bytes);
    std::string wire(bytes.size() * kSlack, '\0');
    char* out = wire.data();
    for (char byte : bytes) {
        const Encoding& encoding = Encoded(table, byte);
        std::memcpy(out, encoding.Bytes.data(), kSlack);
        out += encoding.Length;
    }
    wire.resize(static_cast<std::size_t>(out - wire.data()));
    return wire;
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
    // come out than bytes went in: `into` always has room.
    std::array<char, kWireChunk> wire;
    for (;;) {
        const std::size_t got =
            inner_->Read(std::span(wire).first(std::min(wire.size(), into.size())));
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
        // Bytes that made no character yet leave nothing for the door:
        // read on until one comes or the line has no more.
        if (out > 0) return out;
    }
}

std::size_t Utf8Line::Write(std::string_view bytes) {
    const Encodings& table = EncodingTable();
    const std::string wire = WireBytes(table, bytes);
    if (wire.empty()) return 0;
    const std::string_view unsent = std::string_view(wire).substr(sentOfNext_);
    std::size_t left = inner_->Write(unsent);
    if (left == unsent.size()) {
        sentOfNext_ = 0;
        return bytes.size();
    }

    std::size_t accepted = 0;
    for (char byte : bytes) {
        const std::size_t length = Encoded(table, byte).Length - sentOfNext_;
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
