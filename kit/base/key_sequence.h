#pragma once
// The key sequences of xterm-like terminals and the Linux console (ESC [ and
// ESC O, with their parameters) as the PC's extended keys: character 0
// followed by the scan code. The sysop's console and the caller's line both
// read them.

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// Scan codes of the keys that have no character of their own.
inline constexpr int kScanHome = 71, kScanUp = 72, kScanPageUp = 73, kScanLeft = 75,
                     kScanRight = 77, kScanEnd = 79, kScanDown = 80, kScanPageDown = 81,
                     kScanInsert = 82, kScanDelete = 83;

// Character 0 and the scan code.
std::string ExtendedKey(int scanCode);

// F1..F12, plain or with one modifier as xterm reports it (1 + shift 1,
// alt 2, ctrl 4); the PC has separate codes for each.
std::string FunctionKey(int number, int modifier);

struct KeyStep {
    std::size_t Length = 0;  // bytes used; 0 when more must come first
    std::string Key;         // empty when the bytes make no key
};

// The key that `bytes`, which begin with ESC and then [ or O, start with.
// With `atEnd` no more bytes are coming: a sequence cut off is used up and
// makes no key. A sequence of no key (a terminal's report, bracketed paste
// marks) is used up whole; a control byte breaks a sequence off.
KeyStep DecodeKeySequence(std::string_view bytes, bool atEnd);

}  // namespace kit
