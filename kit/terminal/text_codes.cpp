#include "kit/terminal/text_codes.h"

namespace kit {

TextCode CodeAt(std::string_view text, std::size_t at) {
    if (text[at] != '@') return {TextCode::Plain, 1};
    const char next = at + 1 < text.size() ? text[at + 1] : '\0';
    if (next == 'X') {
        const char variant = at + 2 < text.size() ? text[at + 2] : '\0';
        if (variant == 'b') return {TextCode::Blink, 3};
        if (variant == 'i') return {TextCode::Swap, 3};
        if (variant == 'n') return {TextCode::Restore, 3};
        // A colour code cut off by the end of the text is no code: it is
        // shown as it stands rather than painting black on black.
        if (at + 3 >= text.size()) return {TextCode::Plain, 1};
        return {TextCode::Colour, 4};
    }
    if (next == '@') return {TextCode::Nothing, 2};
    const std::size_t close = text.find('@', at + 1);
    if (close == std::string_view::npos) return {TextCode::Nothing, 2};
    return {TextCode::Macro, close - at + 1};
}

}  // namespace kit
