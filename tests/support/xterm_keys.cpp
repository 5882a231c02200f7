#include "tests/support/xterm_keys.h"

#include <stdexcept>

namespace kit::testing::keys {

std::string Function(int number) {
    // F1-F4 are SS3 sequences; from F5 on the numbers skip 16.
    static constexpr std::string_view kKeys[] = {
        "\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",   "\x1b[15~",
        "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~",
    };
    if (number < 1 || number > 10) throw std::out_of_range("no such function key");
    return std::string(kKeys[number - 1]);
}

std::string Alt(char letter) {
    return std::string(kEscape) + letter;
}

}  // namespace kit::testing::keys
