#include "kit/platform/line/utf8_line.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "kit/base/cp437.h"
#include "kit/base/utf8.h"

namespace kit {
namespace {

// How much one read off the line takes before decoding.
constexpr std::size_t kWireChunk = 4096;

std::string Encoded(char byte) {
    std::string out;
    const auto value = static_cast<std::uint8_t>(byte);
    if (byte == '\f') {
        // The kit clears a caller's screen with a form feed, which BBS
        // terminals obey and today's UTF-8 terminals only scroll by.
        out = "\x1b[H\x1b[2J";
    } else if (value < 0x80) {
        out += byte;
    } else {
        AppendCp437AsUtf8(out, value);
    }
    return out;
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
    std::string wire;
    for (char byte : bytes)
        wire += Encoded(byte);
    if (wire.empty()) return 0;
    std::size_t left = inner_->Write(std::string_view(wire).substr(sentOfNext_));

    std::size_t accepted = 0;
    for (char byte : bytes) {
        const std::size_t length = Encoded(byte).size() - sentOfNext_;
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
