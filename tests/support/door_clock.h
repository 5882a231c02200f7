#pragma once
// The clock that the dated end-to-end tests run the doors on, so that what
// a door compares with today (a statistics month, a player's last day, the
// counters' date) holds at any moment the tests run. The tests make the
// dates in a board's files from the clock's moment; a door put on the clock
// (Put) is the fixed-clock build of that door (tests/e2e/programs), whose
// clock reads the moment at its start and moves on from there in real time.
// Every door of a test starts at the moment.
//
// The moment is DOORKIT_TEST_MOMENT ("YYYY-MM-DD HH:MM:SS", local time),
// which CI sets to run the dated tests again at a month's last second, at a
// year's end, on 29 February and after 2038; unset, it is a plain day in
// the middle of a month. A call may cross midnight from such a moment: what
// the door dated as it went is a date the clock showed (Undated), and a
// door may find a new month (InOneMonth).

#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace kit::testing {

class DoorClock {
public:
    // Reads the moment.
    DoorClock();

    // The door of the command (a built door program) put on this clock.
    // Several threads may put doors on one clock.
    void Put(Command& command) const;

    // "MM-DD-YYYY" of the moment, `daysOn` days on (before, when negative).
    std::string Date(int daysOn = 0) const;
    // The calendar month (1..12) of the moment.
    int Month() const;
    // Every date a door on the clock may have shown so far, first to last:
    // one, or two once a call crossed midnight.
    std::vector<std::string> DatesSoFar() const;
    // Whether a door on the clock may have shown a day of the month (1..12).
    bool ShowedMonth(int month) const;
    // Whether every date shown so far is of the moment's month: no door on
    // the clock can have seen a new month and closed the old one. Where one
    // can, a test holds what the close leaves alone.
    bool InOneMonth() const;
    // The text with every date the clock has shown put as "MM-DD-YYYY":
    // what a door wrote as it went, to compare with what it should have
    // written whichever of those days it wrote on. Other dates stay.
    std::string Undated(std::string text) const;

private:
    // The latest a door on the clock may show now, in milliseconds since
    // the epoch: the moment and the time since the first door started.
    std::int64_t LatestMs() const;

    std::int64_t momentMs_;
    // The real time when the first door was put on it.
    mutable std::once_flag started_;
    mutable std::int64_t startedAtMs_ = 0;
};

}  // namespace kit::testing
