#include "doors/ft/compose.h"

#include "doors/ft/ask.h"
#include "kit/base/text.h"
#include "kit/terminal/input.h"
#include "kit/terminal/output.h"

namespace ft {
namespace {

constexpr char kBackspace = 8, kEnter = 13;
constexpr std::size_t kLineRoom = 70;  // the ruler's columns; the 71st character wraps
constexpr int kPromptWidth = 5;

bool HoldsSave(const std::string& line) {
    return kit::Contains(line, "/S") || kit::Contains(line, "/s");
}
bool HoldsAbandon(const std::string& line) {
    return kit::Contains(line, "/X") || kit::Contains(line, "/x");
}

void Abandon(Message& message) {
    for (std::string& slot : message.Slots)
        slot.clear();
    message.Abandoned = true;
}

void ShowHeading(kit::Door& door, const FtState& state) {
    kit::DoorPrint(door, state.Banner, 0, 1, 13);
    kit::MorePrompt(door, 1);
    kit::DoorPrint(door, "         You may enter up to 15 lines.", 0, 1, 10);
    kit::DoorPrint(door, "         On a blank line, type /X to abort - /S to save", 0, 1, 10);
    kit::DoorPrint(door, "    (" + std::string(34, '-') + "||" + std::string(34, '-') + ")", 0, 1,
                   10);
}

std::string LinePrompt(int line) {
    return (line < 10 ? "  " : " ") + std::to_string(line) + ": ";
}

// A key for the text, Backspace or Enter. Nothing else that is not text on
// every terminal reaches a line: the box goes into another caller's file
// and the sysop's log, where a ^Z would end the file for its reader. Tab,
// Escape, the other controls, DEL, 155 and extended keys are passed over.
char NextKey(kit::Door& door) {
    for (;;) {
        const std::string key = kit::AwaitKey(door);
        if (key.size() != 1) continue;
        if (key[0] == kBackspace || key[0] == kEnter || kit::IsTextCharacter(key[0])) return key[0];
    }
}

// Types line n, behind any text a wrap carried into it, until Enter or a wrap.
void TypeLine(kit::Door& door, Message& message, int n) {
    std::string& slot = message.Slot(n);
    for (;;) {
        const char key = NextKey(door);
        if (key == kEnter) return;
        if (key == kBackspace) {
            kit::RubOut(door, slot);
            continue;
        }
        slot += key;
        kit::DoorPrint(door, std::string_view(&key, 1), 0, 0, 11);
        if (slot.size() > kLineRoom) {
            WrapLine(door, slot, message.Slot(n + 1), kPromptWidth);
            return;
        }
    }
}

}  // namespace

Message ComposeMessage(kit::Door& door, const FtState& state) {
    Message message;
    ShowHeading(door, state);

    int n = 0;
    do {
        ++n;
        if (n > 1) kit::DoorPrint(door, "", 0, 1, 0);
        kit::DoorPrint(door, LinePrompt(n), 0, 0, 3);
        if (!message.Slot(n).empty()) kit::DoorPrint(door, message.Slot(n), 0, 0, 11);
        TypeLine(door, message, n);
        if (HoldsAbandon(message.Slot(n))) {
            Abandon(message);
            return message;
        }
    } while (n < kTypedLines && !HoldsSave(message.Slot(n)));

    if (n == kTypedLines && !HoldsSave(message.Slot(n))) {
        kit::MorePrompt(door, 1);
        const std::string answer =
            AskKey(door, state, "YyNn", "Save Message (Y/N)", " (Enter = Yes) ", 13, 13);
        if (answer == "N" || answer == "n") Abandon(message);
    }
    message.BoxRows = BoxRows(n);
    for (int line = 1; line <= kTypedLines; ++line) {
        if (HoldsSave(message.Slot(line))) message.Slot(line).clear();
    }
    return message;
}

void WrapLine(kit::Door& door, std::string& current, std::string& next, int promptWidth) {
    const std::size_t blank = current.rfind(' ');
    if (blank == std::string::npos) return;
    const std::size_t kept = blank + 1;  // the break position, counted from 1
    next = current.substr(kept);
    current.resize(kept);
    kit::EraseToColumn(door, static_cast<float>(kept) + static_cast<float>(promptWidth));
}

int BoxRows(int lastLine) {
    return lastLine < 11 ? 10 : 16;
}

}  // namespace ft
