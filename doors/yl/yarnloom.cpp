/*
 * Runs the door as one endless menu loop over a LoomSetup filled once at start-up. Each pass draws
 * the menu, turns the key into a number and hands the setup to the matching action, which returns
 * to the loop when it is done. The actions share no state but the session and the two files named
 * in the setup. The loop has no exit of its own: the call ends through Leave, or inside the kit.
 */
#include "doors/yl/yarnloom.h"

#include "doors/yl/append_story.h"
#include "doors/yl/ask_one_of.h"
#include "doors/yl/contribution.h"
#include "doors/yl/enter_lines.h"
#include "doors/yl/loom_setup.h"
#include "doors/yl/page_file.h"
#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/drivers/dos_helpers.h"
#include "kit/platform/os/files.h"
#include "kit/session/session_time.h"
#include "kit/terminal/ending/close_door.h"
#include "kit/terminal/output.h"
#include "kit/terminal/service.h"

namespace yl {
namespace {

constexpr const char* kNoStory = "No Story Found!... Why not start one?";
constexpr int kExit = 3;

// FileExists answers with a number, and -1 is its yes; a plain truth test would accept other
// non-zero results too.
bool Exists(const std::string& path) {
    return kit::FileExists(path) == -1;
}

// DoorService takes its command from the session, so ServiceCommand must be set before the call.
void Pause(kit::Door& door) {
    door.Session.ServiceCommand = "PRESS";
    kit::DoorService(door);
}

int MenuChoice(kit::Door& door, const LoomSetup& loom) {
    kit::ClearScreen(door);
    kit::DoorPrint(door, loom.Banner, 0, 1, 9);
    kit::MorePrompt(door, 3);
    kit::DoorPrint(door, "         [1]  Read Story", 0, 1, 13);
    kit::DoorPrint(door, "         [2]  Add to Story", 0, 1, 13);
    kit::DoorPrint(door, "         [3]  Exit to BBS", 0, 1, 13);
    if (loom.IsSysop()) {
        kit::DoorPrint(door, "         [4]  View Log", 0, 1, 13);
        kit::DoorPrint(door, "         [5]  Erase Story", 0, 1, 13);
    }
    kit::MorePrompt(door, 1);

    // The key set is the access check: RunYarnloom does not look at the level again, so 4 and 5
    // must stay out of the set for callers below the sysop's level.
    const std::string answer = kit::TrimText(AskOneOf(
        door, loom.IsSysop() ? "12345" : "123", "         Selection", " (Enter = Exit) ", 14, 14));
    // Enter gives an empty answer and becomes 3, the same as typing 3.
    return answer.empty() ? kExit : kit::RoundToInt(kit::NumericValue(answer));
}

void ReadStory(kit::Door& door, const LoomSetup& loom) {
    kit::ClearScreen(door);
    // Looking first gives a missing story its own invitation; PageFile would log it as a failure.
    if (Exists(loom.StoryPath)) {
        PageFile(door, loom.StoryPath);
        kit::MorePrompt(door, 1);
    } else {
        kit::DoorPrint(door, kNoStory, 0, 1, 15);
        kit::MorePrompt(door, 5);
    }
    Pause(door);
}

void AddToStory(kit::Door& door, const LoomSetup& loom) {
    kit::ClearScreen(door);
    // Made anew on each visit, so no earlier lines can be saved twice.
    Contribution lines;
    EnterLines(door, loom.Banner, lines);
    if (!lines.Aborted) {
        kit::ClearScreen(door);
        AppendStory(door, loom, lines);
    }
    Pause(door);
}

void ViewLog(kit::Door& door, const LoomSetup& loom) {
    if (Exists(loom.LogPath)) {
        kit::ClearScreen(door);
        PageFile(door, loom.LogPath);
        kit::MorePrompt(door, 1);
    } else {
        kit::DoorPrint(door, kNoStory, 0, 1, 4);
    }
    Pause(door);
}

// Asks first; the log goes before the story. Erasing looks for the log
// only, so a story without a log cannot be erased from here.
void EraseStory(kit::Door& door, const LoomSetup& loom) {
    if (!Exists(loom.LogPath)) {
        kit::DoorPrint(door, "File Not Found!", 0, 1, 4);
        Pause(door);
        return;
    }
    const std::string answer =
        kit::TrimText(AskOneOf(door, "YyNn", "Delete Current Story? ", " (Enter=no) ", 2, 14));
    // Enter leaves the answer empty, so both files stay.
    if (answer == "Y" || answer == "y") {
        kit::RemoveFile(loom.LogPath);
        kit::RemoveFile(loom.StoryPath);
    }
}

// The goodbye fields are set before CloseDoor, which does not come back; the exit case therefore
// needs no break.
[[noreturn]] void Leave(kit::Door& door) {
    kit::DoorSession& s = door.Session;
    s.GoodbyeLine1 = "Returning you to " + s.BoardName + "...";
    s.GoodbyeLine2.clear();
    s.GoodbyeColour1 = 14;
    kit::CloseDoor(door);
}

}  // namespace

kit::DoorAbout AboutYarnloom() {
    return {"yl", kTitle, kVersion, 5,
            "  5 the data directory\n"
            "  6 the caller information file (empty: the drop file's caller)\n"
            "  7 the sysop level\n"};
}

void RunYarnloom(kit::Door& door, std::string_view commandTail) {
    const LoomSetup loom = StartYarnloom(door, commandTail);
    for (;;) {
        switch (MenuChoice(door, loom)) {
            case 1:
                ReadStory(door, loom);
                break;
            case 2:
                AddToStory(door, loom);
                break;
            case kExit:
                Leave(door);
            case 4:
                ViewLog(door, loom);
                break;
            case 5:
                EraseStory(door, loom);
                break;
            default:
                break;
        }
    }
}

}  // namespace yl
