/*
 * Holds the caller to the time limit. CheckTimeBeforeText runs ahead of printed text and hands the
 * minutes left to CheckTime, whose own messages are printed too; TimeCheckGate and LastTimeWarning
 * keep that from looping.
 */
#include "kit/terminal/time_check.h"

#include "kit/session/session_time.h"
#include "kit/terminal/ending/close_door.h"
#include "kit/terminal/output.h"

namespace kit {
namespace {

void Warn(Door& door, float minutesLeft, float at, const char* text) {
    DoorSession& s = door.Session;
    // The match is exact: 4.5 minutes prints nothing, and a second check at 5 stays silent because
    // 5 is already remembered.
    if (s.LastTimeWarning == at || minutesLeft != at) return;
    // Makes the print below skip its check; LastTimeWarning is not set yet, so that check would
    // start the same warning again.
    s.TimeCheckGate = "N";
    MorePrompt(door, 1);
    DoorPrint(door, text, 1, 1, 12);
    s.LastTimeWarning = at;
}

}  // namespace

void CheckTime(Door& door, float minutesLeft) {
    DoorSession& s = door.Session;
    Warn(door, minutesLeft, 5, "You have 5 minutes remaining.");
    Warn(door, minutesLeft, 3, "You have 3 minutes remaining.");
    Warn(door, minutesLeft, 1, "You have 1 minute remaining.");
    if (s.LastTimeWarning != 99 && minutesLeft <= 0) {
        MorePrompt(door, 2);
        s.TimeCheckGate = "N";
        // 99 marks the end as announced, so later prints cannot enter this block again.
        s.LastTimeWarning = 99;
        door.Ending = CallEnding::TimeUp;
        DoorPrint(door, "Sorry, but your time is up!", 1, 1, 12);
        CloseDoor(door);
    }
}

void CheckTimeBeforeText(Door& door) {
    DoorSession& s = door.Session;
    if (s.TimeCheckGate != "N") {
        s.MinutesLeft = TimeLeft(door);
        CheckTime(door, s.MinutesLeft);
    } else {
        // The skip is used up by one print; the next one checks again.
        s.TimeCheckGate = "Y";
    }
}

void AdjustTime(Door& door, float minutes) {
    DoorSession& s = door.Session;
    const float left = TimeLeft(door);
    // Taking 30 minutes from a caller with 10 left takes 10.
    if (-minutes > left) minutes = -left;
    s.TimeCredit += minutes;
    s.SessionDeadline += minutes;
}

}  // namespace kit
