#include "kit/terminal/modern/caller_text.h"

#include <algorithm>
#include <utility>

#include "kit/base/text.h"
#include "kit/terminal/text_codes.h"

namespace kit {
namespace {

constexpr char kEscape = 27;
constexpr unsigned char kControlSequenceIntroducer = 155;

bool IsBetween(char c, char low, char high) {
    return c >= low && c <= high;
}

// Where the control sequence whose parameters start at `at` ends: after its
// parameter and intermediate bytes and its final byte.
std::size_t SequenceEnd(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBetween(text[at], 0x20, 0x3F))
        ++at;
    return std::min(at + 1, text.size());
}

// Where the control characters starting at `at` end: ESC [ ... and its
// 8-bit form as one sequence, ESC and the character after it, any other
// control character alone.
std::size_t ControlEnd(std::string_view text, std::size_t at) {
    if (static_cast<unsigned char>(text[at]) == kControlSequenceIntroducer)
        return SequenceEnd(text, at + 1);
    if (text[at] != kEscape || at + 1 >= text.size()) return at + 1;
    if (text[at + 1] == '[') return SequenceEnd(text, at + 2);
    return at + 2;
}

// @NAME@ in the capitals and digits every board's macros are written in.
bool IsMacroToken(std::string_view token) {
    const std::string_view name = token.substr(1, token.size() - 2);
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return IsBetween(c, 'A', 'Z') || IsBetween(c, '0', '9') || c == '_';
    });
}

bool Acts(const TextCode& code, std::string_view text) {
    switch (code.kind) {
        case TextCode::Blink:
        case TextCode::Swap:
        case TextCode::Restore:
        case TextCode::Colour:
            return true;
        case TextCode::Macro:
            return IsMacroToken(text);
        case TextCode::Plain:
        case TextCode::Nothing:
            return false;
    }
    return false;
}

}  // namespace

std::string SafeToShow(std::string_view typed) {
    std::string safe;
    safe.reserve(typed.size());
    for (std::size_t at = 0; at < typed.size();) {
        if (IsTextCharacter(typed[at])) {
            safe += typed[at++];
        } else {
            at = ControlEnd(typed, at);
        }
    }
    return safe;
}

std::string StripCodes(std::string_view typed) {
    std::string text = SafeToShow(typed);
    // Each code goes wherever it stands, and again until none is left: what
    // is dropped may bring an "@" and the characters after it together.
    for (std::size_t before = text.size() + 1; text.size() < before;) {
        before = text.size();
        std::string stripped;
        stripped.reserve(text.size());
        for (std::size_t at = 0; at < text.size();) {
            const TextCode code = CodeAt(text, at);
            if (Acts(code, std::string_view(text).substr(at, code.length))) {
                at += code.length;
            } else {
                stripped += text[at++];
            }
        }
        text = std::move(stripped);
    }
    return text;
}

}  // namespace kit
