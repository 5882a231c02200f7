#pragma once
// The local keys that the Windows console's key presses give. The console
// reports each press with its virtual key, the PC scan code of the key and
// the character it types, so function, cursor and Alt keys need no
// sequences to be decoded: they become character 0 and the scan code, as
// on the PC.

#include <cstdint>
#include <string>

namespace kit {

struct ConsoleKeyPress {
    std::uint16_t VirtualKey = 0;  // VK_F1, VK_UP, 'A' ...
    std::uint16_t ScanCode = 0;    // the key's PC scan code
    char32_t Character = 0;        // what it types; 0 for none
    bool Alt = false;
    bool Ctrl = false;
    bool Shift = false;
};

// One character (its CP437 byte), or character 0 and the scan code of a
// function key, a cursor key or Alt with a letter; empty for a press the kit
// has no key for (a shift key alone, a character CP437 lacks, AltGr's dead keys).
std::string LocalKeyOf(const ConsoleKeyPress& press);

}  // namespace kit
