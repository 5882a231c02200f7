#include "doors/ft/flitnote.h"

#include "doors/ft/ask.h"
#include "doors/ft/caller_info.h"
#include "doors/ft/counters.h"
#include "doors/ft/headline.h"
#include "doors/ft/menu.h"
#include "doors/ft/search.h"
#include "doors/ft/send_note.h"
#include "doors/ft/settings.h"
#include "doors/ft/view_log.h"
#include "doors/ft/waiting_notes.h"
#include "kit/base/text.h"
#include "kit/session/caller_line.h"
#include "kit/session/open_door.h"
#include "kit/terminal/ending/close_door.h"
#include "kit/terminal/output.h"

namespace ft {
namespace {

std::string PrintableKeys() {
    std::string keys;
    // The counter is an int because a char could not count past 255 to end the loop.
    for (int code = 32; code <= 255; ++code) {
        const char c = static_cast<char>(code);
        if (kit::IsTextCharacter(c)) keys += c;
    }
    return keys;
}

}  // namespace

FtState StartFlitnote(kit::Door& door, kit::ConfigFile& config) {
    kit::DoorSession& s = door.Session;
    s.DoorName = kDoorName;
    s.DoorVersion = kDoorVersion;
    FtState state;
    state.PrintableKeys = PrintableKeys();

    ReadSettings(door, config, state);

    const Counters counters = OpenCounters(door, DataFile(state, kCountersName));
    state.StartDate = counters.StartDate;
    state.MessageCount = counters.MessageCount;

    const CallerDetails caller = ReadCaller(door, state.CallerInfoPath);
    state.CallerName = caller.Name;
    state.CallerAlias = caller.Alias;
    state.CallerLevel = caller.Level;
    state.CallerNumber = caller.Number;

    state.Banner = s.DoorName + " " + s.DoorVersion;
    return state;
}

void LeaveFlitnote(kit::Door& door) {
    kit::DoorSession& s = door.Session;
    kit::MorePrompt(door, 1);
    kit::DoorPrint(door, "Returning you to " + s.BoardName + "...", 0, 1, 11);
    kit::PauseSeconds(door, 1);

    s.GoodbyeLine1 = ".";
    s.GoodbyeLine2 = ".";
    kit::CloseDoor(door);
}

kit::DoorAbout AboutFlitnote() {
    return {"ft", std::string(kDoorName), std::string(kDoorVersion), 6,
            "  5 the caller information file (empty: the drop file)   6 the data directory\n"
            "  7 the board's user file   8 Y: find users by alias   9 the sysop level\n"
            "  10 YES: coloured boxes in n.ans, plain in n.bbs\n"
            "  11 Y: show callers the notes waiting for them first\n"};
}

void RunFlitnote(kit::Door& door, std::string_view commandTail) {
    kit::ConfigFile config = kit::OpenDoor(door, commandTail);
    FtState state = StartFlitnote(door, config);
    if (state.ShowNotes) ShowWaitingNotes(door, state);

    for (;;) {
        const std::string choice = MenuChoice(door, state);
        if (choice == "1") {
            SendFlitnote(door, state);
        } else if (choice == "2") {
            SearchUsers(door, state);
            PressAnyKey(door);
        } else if (choice == "3") {
            LeaveFlitnote(door);
        } else if (choice == "A") {
            PostHeadline(door, state);
            PressAnyKey(door);
        } else if (choice == "B") {
            ViewLog(door, state);
        }
    }
}

}  // namespace ft
