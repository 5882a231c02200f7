#include "kit/base/key_sequence.h"

#include <algorithm>
#include <vector>

namespace kit {
namespace {

// A sequence longer than this is noise, not a key.
constexpr std::size_t kLongestSequence = 16;

// The key of ESC [ or ESC O, the parameters and the final byte. Cursor keys
// keep their plain codes whatever modifier comes with them.
std::string SequenceKey(const std::vector<int>& parameters, char final) {
    const int first = parameters.empty() ? 1 : parameters[0];
    const int modifier = parameters.size() > 1 ? parameters[1] : 1;
    switch (final) {
        case 'A':
            return ExtendedKey(kScanUp);
        case 'B':
            return ExtendedKey(kScanDown);
        case 'C':
            return ExtendedKey(kScanRight);
        case 'D':
            return ExtendedKey(kScanLeft);
        case 'H':
            return ExtendedKey(kScanHome);
        case 'F':
            return ExtendedKey(kScanEnd);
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
            return ExtendedKey(kScanHome);
        case 2:
            return ExtendedKey(kScanInsert);
        case 3:
            return ExtendedKey(kScanDelete);
        case 4:
        case 8:
            return ExtendedKey(kScanEnd);
        case 5:
            return ExtendedKey(kScanPageUp);
        case 6:
            return ExtendedKey(kScanPageDown);
        default:
            break;
    }
    if (first >= 11 && first <= 15) return FunctionKey(first - 10, modifier);
    if (first >= 17 && first <= 21) return FunctionKey(first - 11, modifier);
    if (first == 23 || first == 24) return FunctionKey(first - 12, modifier);
    return {};
}

}  // namespace

std::string ExtendedKey(int scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

std::string FunctionKey(int number, int modifier) {
    const int held = std::max(modifier - 1, 0);
    // F11 and F12 came later than F1-F10 and have codes of their own.
    if (number > 10) {
        const int plain = 133 + number - 11;
        if (held & 2) return ExtendedKey(plain + 6);
        if (held & 4) return ExtendedKey(plain + 4);
        if (held & 1) return ExtendedKey(plain + 2);
        return ExtendedKey(plain);
    }
    if (held & 2) return ExtendedKey(103 + number);
    if (held & 4) return ExtendedKey(93 + number);
    if (held & 1) return ExtendedKey(83 + number);
    return ExtendedKey(58 + number);
}

// ESC [ or ESC O, parameter bytes, intermediate bytes, one final byte; the
// Linux console's function keys are ESC [ [ and a letter.
KeyStep DecodeKeySequence(std::string_view bytes, bool atEnd) {
    const std::size_t incomplete = atEnd ? bytes.size() : 0;
    if (bytes.size() < 2) return {incomplete, ""};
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

}  // namespace kit
