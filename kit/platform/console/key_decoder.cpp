/*
 * Cuts held terminal bytes into keys, one step at a time: a step says how many bytes to drop and
 * which key they make. Length 0 means wait for more bytes, and a length with an empty key drops
 * them silently. Next and Settle differ only in `atEnd`, which tells the decoders that no more
 * bytes are coming, so an unfinished start is settled instead of kept.
 */
#include "kit/platform/console/key_decoder.h"

#include <cstdint>

#include "kit/base/cp437.h"
#include "kit/base/key_sequence.h"
#include "kit/base/utf8.h"

namespace kit {
namespace {

constexpr char kEscape = '\x1b';

// PC scan codes of the letter keys, a to z.
constexpr std::uint8_t kLetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                               49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Expects an ASCII letter, since it indexes the table; Q and q both give scan code 16.
std::string AltKey(char letter) {
    const char lower = letter >= 'a' ? letter : static_cast<char>(letter - 'A' + 'a');
    return ExtendedKey(kLetterScanCodes[lower - 'a']);
}

using Step = KeyStep;

Step DecodeEscape(std::string_view bytes, bool atEnd) {
    if (bytes.size() == 1) return atEnd ? Step{1, "\x1b"} : Step{};
    const char next = bytes[1];
    if (next == '[') return DecodeKeySequence(bytes, atEnd);
    if (next == 'O') {
        // ESC O also starts sequences, so it is Alt-O only when nothing follows.
        if (bytes.size() == 2 && atEnd) return {2, AltKey('O')};
        return DecodeKeySequence(bytes, atEnd);
    }
    if (IsLetter(next)) return {2, AltKey(next)};
    // ESC before another ESC, a control key or a non-ASCII character was
    // pressed on its own.
    if (static_cast<unsigned char>(next) < 0x20 || static_cast<unsigned char>(next) >= 0x7f) {
        // Only the ESC is taken; the next byte is decoded by itself, so ESC DEL gives ESC, then
        // backspace.
        return {1, "\x1b"};
    }
    return {2, ""};  // Alt with a key that has no code of its own
}

Step DecodeCharacter(std::string_view bytes, bool atEnd) {
    const Utf8Char decoded = DecodeUtf8(bytes);
    switch (decoded.Status) {
        case Utf8Status::Incomplete:
            return {atEnd ? bytes.size() : 0, ""};
        case Utf8Status::Invalid:
            return {1, ""};
        case Utf8Status::Complete:
            break;
    }
    const auto byte = UnicodeToCp437(decoded.CodePoint);
    if (!byte) return {decoded.Length, ""};
    return {decoded.Length, std::string(1, static_cast<char>(*byte))};
}

// `bytes` must not be empty; the loop in Take sees to that.
Step Decode(std::string_view bytes, bool atEnd) {
    const char c = bytes[0];
    if (c == kEscape) return DecodeEscape(bytes, atEnd);
    if (static_cast<unsigned char>(c) >= 0x80) return DecodeCharacter(bytes, atEnd);
    if (c == '\r' || c == '\n') return {1, "\r"};
    if (c == '\x7f') return {1, "\b"};
    // Character 0 would read as the start of an extended key.
    if (c == '\0') return {1, ""};
    return {1, std::string(1, c)};
}

}  // namespace

std::string KeyDecoder::Next() {
    return Take(false);
}

std::string KeyDecoder::Settle() {
    return Take(true);
}

std::string KeyDecoder::Take(bool atEnd) {
    while (!held_.empty()) {
        const Step step = Decode(held_, atEnd);
        if (step.Length == 0) return {};
        held_.erase(0, step.Length);
        // A dropped sequence does not end the search; the loop goes on to the next key behind it.
        if (!step.Key.empty()) return step.Key;
    }
    return {};
}

}  // namespace kit
