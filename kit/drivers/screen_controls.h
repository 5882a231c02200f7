#pragma once
// The characters the local screen acts on wherever they come, even inside
// an ANSI sequence: they move the cursor, ring, or clear, and take no cell.

namespace kit {

inline constexpr char kEscape = 27;

constexpr bool IsScreenControl(char c) {
    switch (c) {
        case '\r':
        case '\n':
        case '\b':
        case '\a':
        case '\t':
        case '\f':
            return true;
        default:
            return false;
    }
}

}  // namespace kit
