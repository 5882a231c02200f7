#pragma once
// The counters file ft.dat: the date counting began, then the number of
// Flitnote copies and Headline items delivered since, as two CR LF lines.
// Every node of the board shares it.

#include <cstdint>
#include <string>
#include <string_view>

#include "doors/ft/flitnote_state.h"
#include "kit/session/door.h"

namespace ft {

inline constexpr std::string_view kCountersName = "ft.dat";

struct Counters {
    std::string StartDate;
    std::int32_t MessageCount = 0;
};

// The two lines of the file.
std::string CountersText(const Counters& counters);
// The file's lines read back; a damaged file gives what can be read of it.
Counters ParseCounters(std::string_view text);

// Reads the file, creating it first with today's date and 0 when it is
// missing; when another node creates it at the same moment, its file is read.
// A file that can be neither made nor read ends the door.
Counters OpenCounters(kit::Door& door, const std::string& path);

// Adds deliveries to the count on file under the whole-file lock, so that
// nodes delivering at once never lose each other's counts. A file that has
// lost its date line gets `startDate`. False when the file could not be
// locked, read or written.
bool AddToCounters(kit::Door& door, const std::string& path, const std::string& startDate,
                   std::int32_t delivered);

// One Flitnote copy or Headline item delivered: counted for the menu and on
// file at once, so that a caller who hangs up next still has it counted.
void CountDelivery(kit::Door& door, FtState& state);

}  // namespace ft
