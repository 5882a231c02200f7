#pragma once
// The bytes an xterm sends for the keys a sysop or a caller presses.

#include <string>
#include <string_view>

namespace kit::testing::keys {

inline constexpr std::string_view kEnter = "\r";
inline constexpr std::string_view kEscape = "\x1b";
// Backspace as xterm and most clients send it.
inline constexpr std::string_view kBackspace = "\x7f";
// The cursor keys in xterm's normal mode.
inline constexpr std::string_view kUp = "\x1b[A", kDown = "\x1b[B", kRight = "\x1b[C",
                                  kLeft = "\x1b[D";

// F1 to F10.
std::string Function(int number);
// Alt with a letter: ESC before it, as xterm does with metaSendsEscape.
std::string Alt(char letter);

}  // namespace kit::testing::keys
