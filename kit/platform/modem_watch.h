#pragma once
// What the one wait looks at on the lines that have modem lines: no
// descriptor or handle turns ready when a serial caller's carrier drops, so
// a wait that watches such a line looks at its modem lines every
// kModemLookMs.

#include <algorithm>
#include <span>

#include "kit/platform/platform.h"

namespace kit {

inline bool AnyModemLines(std::span<const LineWatch> lines) {
    return std::any_of(lines.begin(), lines.end(), [](const LineWatch& watch) {
        return watch.Line != nullptr && watch.Line->HasModemLines();
    });
}

// A serial caller whose carrier dropped.
inline bool ModemCarrierGone(std::span<const LineWatch> lines) {
    return std::any_of(lines.begin(), lines.end(), [](const LineWatch& watch) {
        return watch.Line != nullptr && watch.Line->HasModemLines() &&
               !watch.Line->Modem().CarrierDetect;
    });
}

}  // namespace kit
