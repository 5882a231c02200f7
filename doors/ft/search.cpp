/*
 * Asks for a piece of text and prints the users whose name or alias contains it, then how many
 * there were. Both sides are upper-cased before they are compared, so the case of letters does not
 * matter. The loop offers the More prompt between users, and its answer can end the listing or let
 * the rest run on.
 */
#include "doors/ft/search.h"

#include <algorithm>

#include "doors/ft/ask.h"
#include "doors/ft/board_users.h"
#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/terminal/output.h"
#include "kit/terminal/prompts.h"
#include "kit/terminal/service.h"

namespace ft {
namespace {

// The More prompt once a screen is full: false when the caller says No.
bool GoOnAfterFullScreen(kit::Door& door, bool& continuous) {
    kit::DoorSession& s = door.Session;
    if (s.LinesShown <= 20 || continuous) return true;
    s.ServiceCommand = "MORE";
    kit::DoorService(door);
    if (s.ServiceResult == "N") return false;
    // The flag belongs to the loop in SearchUsers, so one "C" silences the prompt for the rest of
    // that search.
    continuous = s.ServiceResult == "C";
    kit::ClearScreen(door);
    return true;
}

}  // namespace

std::vector<BoardUser> SearchOrder(bool byAlias, std::vector<BoardUser> users) {
    if (byAlias) {
        // The partition has to be stable to keep the numbers rising within each half: 1, 2, 3, 4,
        // 5 becomes 2, 4, 1, 3, 5.
        std::stable_partition(users.begin(), users.end(),
                              [](const BoardUser& user) { return user.Number % 2 == 0; });
    }
    return users;
}

void SearchUsers(kit::Door& door, const FtState& state) {
    kit::DoorSession& s = door.Session;
    kit::ClearScreen(door);
    kit::DoorPrint(door, state.Banner, 0, 1, 14);
    kit::MorePrompt(door, 1);

    bool byAlias = false;
    if (state.AliasSwitch) {
        const std::string answer = AskKey(door, state, "NnAa", "Search for [N]ame or [A]lias?",
                                          " (Enter = Name) ", 12, 12);
        byAlias = answer == "A" || answer == "a";
    }
    const std::string kind = byAlias ? "Alias" : "Name";
    kit::MorePrompt(door, 1);
    kit::DoorPrint(door, "Enter partial " + kind + ".  <Enter to abort>", 0, 1, 15);
    kit::PromptRuler(door, "String to search for: ", 30, 12, 11);
    s.InputLine = kit::UpperCase(kit::TrimText(s.InputLine));
    const std::string wanted = s.InputLine;
    // Blank input has been trimmed to nothing by now and ends the search before the users are
    // loaded.
    if (wanted.empty()) return;

    const std::optional<std::vector<BoardUser>> users = LoadUsers(door, state);
    // After this message the loop runs over an empty list, so "0 Matches Found." is still printed.
    if (!users) TellUsersUnreadable(door, state);
    int count = 0;
    bool continuous = false;
    for (const BoardUser& user : SearchOrder(byAlias, users.value_or(std::vector<BoardUser>()))) {
        const std::string field = kit::UpperCase(byAlias ? user.Alias : user.Name);
        if (kit::Contains(field, wanted)) {
            kit::DoorPrint(door, field, 0, 1, byAlias ? 12 : 15);
            ++count;
        }
        if (!GoOnAfterFullScreen(door, continuous)) break;
    }
    // After a No at the More prompt this is the count of the matches printed so far, not of all
    // there are.
    kit::DoorPrint(door, kit::NumberText(count) + " Matches Found.", 0, 1, 14);
}

}  // namespace ft
