#include "kit/platform/console/key_decoder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kit/base/cp437.h"
#include "kit/base/utf8.h"

namespace kit {
namespace {

constexpr char kEscape = '\x1b';
// A sequence longer than this is noise, not a key.
constexpr std::size_t kLongestSequence = 16;

std::string Extended(int scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

// PC scan codes of the letter keys, a to z.
constexpr std::uint8_t kLetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                               49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string AltKey(char letter) {
    const char lower = letter >= 'a' ? letter : static_cast<char>(letter - 'A' + 'a');
    return Extended(kLetterScanCodes[lower - 'a']);
}

// F1..F10, plain or with one modifier as xterm reports it (parameter 1 +
// shift 1, alt 2, ctrl 4); the PC has separate codes for each.
std::string FunctionKey(int number, int modifier) {
    const int held = std::max(modifier - 1, 0);
    if (held & 2) return Extended(103 + number);
    if (held & 4) return Extended(93 + number);
    if (held & 1) return Extended(83 + number);
    return Extended(58 + number);
}

// The key of ESC [ or ESC O, the parameters and the final byte. Cursor keys
// keep their plain codes whatever modifier comes with them.
std::string SequenceKey(const std::vector<int>& parameters, char final) {
    const int first = parameters.empty() ? 1 : parameters[0];
    const int modifier = parameters.size() > 1 ? parameters[1] : 1;
    switch (final) {
        case 'A':
            return Extended(72);
        case 'B':
            return Extended(80);
        case 'C':
            return Extended(77);
        case 'D':
            return Extended(75);
        case 'H':
            return Extended(71);
        case 'F':
            return Extended(79);
        case 'P':
            return FunctionKey(1, modifier);
        case 'Q':
            return FunctionKey(2, modifier);
        case 'R':
            return FunctionKey(3, modifier);
        case 'S':
            return FunctionKey(4, modifier);
        case '~':
            break;
        default:
            return {};
    }
    switch (first) {
        case 1:
        case 7:
            return Extended(71);  // Home
        case 2:
            return Extended(82);  // Insert
        case 3:
            return Extended(83);  // Delete
        case 4:
        case 8:
            return Extended(79);  // End
        case 5:
            return Extended(73);  // Page Up
        case 6:
            return Extended(81);  // Page Down
        default:
            break;
    }
    if (first >= 11 && first <= 15) return FunctionKey(first - 10, modifier);
    if (first >= 17 && first <= 21) return FunctionKey(first - 11, modifier);
    return {};
}

struct Step {
    std::size_t Length = 0;  // bytes used; 0 when more must come first
    std::string Key;         // empty when the bytes make no key
};

// ESC [ or ESC O, parameter bytes, intermediate bytes, one final byte; the
// Linux console's function keys are ESC [ [ and a letter.
Step DecodeSequence(std::string_view bytes, bool atEnd) {
    const std::size_t incomplete = atEnd ? bytes.size() : 0;
    if (bytes[1] == '[' && bytes.size() > 2 && bytes[2] == '[') {
        if (bytes.size() == 3) return {incomplete, ""};
        const char letter = bytes[3];
        if (letter >= 'A' && letter <= 'E') return {4, FunctionKey(letter - 'A' + 1, 1)};
        return {4, ""};
    }

    std::vector<int> parameters;
    bool inNumber = false;
    bool foreign = false;  // private markers or intermediates: no key of ours
    for (std::size_t i = 2; i < bytes.size(); ++i) {
        if (i >= kLongestSequence) return {i, ""};
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= '0' && c <= '9') {
            if (!inNumber) parameters.push_back(0);
            inNumber = true;
            parameters.back() = std::min(parameters.back() * 10 + (c - '0'), 9999);
        } else if (c == ';') {
            if (!inNumber) parameters.push_back(1);
            inNumber = false;
        } else if (c >= 0x20 && c <= 0x3f) {
            foreign = true;
        } else if (c >= 0x40 && c <= 0x7e) {
            if (foreign) return {i + 1, ""};
            return {i + 1, SequenceKey(parameters, static_cast<char>(c))};
        } else {
            // A control byte breaks the sequence off; it is a key of its own.
            return {i, ""};
        }
    }
    return {incomplete, ""};
}

Step DecodeEscape(std::string_view bytes, bool atEnd) {
    if (bytes.size() == 1) return atEnd ? Step{1, "\x1b"} : Step{};
    const char next = bytes[1];
    if (next == '[') return DecodeSequence(bytes, atEnd);
    if (next == 'O') {
        if (bytes.size() == 2 && atEnd) return {2, AltKey('O')};
        return DecodeSequence(bytes, atEnd);
    }
    if (IsLetter(next)) return {2, AltKey(next)};
    // ESC before another ESC, a control key or a non-ASCII character was
    // pressed on its own.
    if (static_cast<unsigned char>(next) < 0x20 || static_cast<unsigned char>(next) >= 0x7f) {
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
        if (!step.Key.empty()) return step.Key;
    }
    return {};
}

}  // namespace kit
