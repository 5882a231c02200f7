/*
 * Asks whom a note goes to, one name per prompt, and which of the caller's two names it comes
 * from. A name is kept only once FindUser has given it a number other than 0.
 */
#include "doors/ft/recipients.h"

#include "doors/ft/ask.h"
#include "doors/ft/board_users.h"
#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/terminal/output.h"
#include "kit/terminal/prompts.h"

namespace ft {

std::vector<Recipient> EnterRecipients(kit::Door& door, const FtState& state) {
    std::vector<Recipient> recipients;
    // A failed lookup leaves the size as it was, so the same slot number is asked again.
    while (static_cast<int>(recipients.size()) < kMaxRecipients) {
        const int slot = static_cast<int>(recipients.size()) + 1;
        kit::PromptRuler(door, kit::NumberText(slot) + ": ", 30, 10, 14);
        if (door.Session.InputLine.empty()) break;

        // Blanks alone would pass the test for Enter but trim to an empty name, which FindUser
        // never matches.
        const std::string name = ProperCase(kit::TrimText(door.Session.InputLine));
        kit::DoorPrint(door, "Looking for User...", 0, 0, 14);
        const std::optional<std::vector<BoardUser>> users = LoadUsers(door, state);
        // Unreadable users give 0 just as an unknown name does; the extra message further down
        // tells the two apart.
        const int record = users ? FindUser(*users, name, state.AliasSwitch) : 0;
        if (record == 0) {
            kit::DoorPrint(door, "Not Found!", 1, 1, 4);
            if (!users) TellUsersUnreadable(door, state);
            continue;
        }
        kit::DoorPrint(door, "Found!", 0, 1, 12);
        recipients.push_back({name, record});
    }
    return recipients;
}

std::string AskAlias(kit::Door& door, const FtState& state) {
    const std::string answer =
        kit::TrimText(AskKey(door, state, "YNyn", "Use Your Alias? ", " (Enter=no) ", 13, 13));
    return answer == "Y" || answer == "y" ? state.CallerAlias : state.CallerName;
}

}  // namespace ft
