/*
 * Fills the slots of a contribution line by line, wrapping long lines as they are typed.
 * EnterLines prompts for a slot and gives it to TypeLine together with the one after it; when the
 * text grows too long, WrapLine moves the last word into that next slot, where the next round
 * shows it and typing goes on. Commands are looked for only when a line has ended, by Enter or by
 * a wrap.
 */
#include "doors/yl/enter_lines.h"

#include "doors/yl/ask_one_of.h"
#include "kit/base/text.h"
#include "kit/terminal/input.h"
#include "kit/terminal/output.h"

namespace yl {
namespace {

constexpr char kBackspace = 8, kEnter = 13;
// Text position p stands in column p + 4, behind the line prompt.
constexpr int kPromptColumns = 4;

void ShowHeading(kit::Door& door, const std::string& banner) {
    kit::DoorPrint(door, banner, 0, 1, 9);
    kit::MorePrompt(door, 2);
    kit::DoorPrint(door, "        You may enter up to 12 lines.", 0, 1, 10);
    kit::DoorPrint(door, "        On a blank line, type /X to abort - /S to save", 0, 1, 10);
    const std::string dashes(34, '-');
    kit::DoorPrint(door, "   (" + dashes + "||" + dashes + ")", 0, 1, 10);
}

// " 1: " to " 9: ", then "10: " and on: always four columns.
std::string LinePrompt(int n) {
    return (n < 10 ? " " : "") + std::to_string(n) + ": ";
}

// The commands count anywhere in a line, even inside a word.
bool Abandons(const std::string& line) {
    return kit::Contains(line, "/X") || kit::Contains(line, "/x");
}
bool Saves(const std::string& line) {
    return kit::Contains(line, "/S") || kit::Contains(line, "/s");
}

void Abandon(Contribution& lines) {
    lines.Aborted = true;
    for (int n = 1; n <= kContributionLines; ++n)
        lines.Slot(n).clear();
}

// Keys into the line until Enter, or until the line wraps into `next`.
void TypeLine(kit::Door& door, std::string& line, std::string& next) {
    for (;;) {
        const std::string key = kit::AwaitKey(door);
        const auto code = static_cast<unsigned char>(key[0]);
        if (code == kEnter) return;
        if (code == kBackspace) {
            kit::RubOut(door, line);
            continue;
        }
        // Only text goes into the story: controls, DEL, 155 and extended
        // keys are neither stored nor echoed.
        if (key.size() != 1 || !kit::IsTextCharacter(key[0])) continue;
        line += key;
        kit::DoorPrint(door, key, 0, 0, 11);
        // Tested after the character is stored and echoed, so WrapLine gets the 71st character too
        // and can move it with its word.
        if (line.size() > kLineWidth) {
            WrapLine(door, line, next);
            return;
        }
    }
}

}  // namespace

void WrapLine(kit::Door& door, std::string& current, std::string& next) {
    // The search starts at index 70, the 71st character itself. With the last space at index 64, p
    // is 65: six characters move on, 65 stay, and the screen is erased back to column 69. If the
    // 71st character is the space, nothing moves.
    const std::size_t space = current.rfind(' ', kLineWidth);
    if (space == std::string::npos) return;
    const std::size_t p = space + 1;
    next = current.substr(p);
    current.resize(p);
    kit::EraseToColumn(door, static_cast<float>(p + kPromptColumns));
}

void EnterLines(kit::Door& door, const std::string& banner, Contribution& lines) {
    lines.Aborted = false;
    ShowHeading(door, banner);

    int n = 0;
    do {
        ++n;
        if (n > 1) kit::DoorPrint(door, "", 0, 1, 0);
        kit::DoorPrint(door, LinePrompt(n), 0, 0, 3);
        std::string& line = lines.Slot(n);
        // Text carried over by a wrap was rubbed out on the line above, so it has to be printed
        // again before typing continues behind it.
        if (!line.empty()) kit::DoorPrint(door, line, 0, 0, 11);
        TypeLine(door, line, lines.Slot(n + 1));
        if (Abandons(line)) {
            Abandon(lines);
            return;
        }
    } while (n < kContributionLines && !Saves(lines.Slot(n)));

    // A twelfth line with "/S" has already said what to do, so only one without it leads to the
    // question. Enter gives an empty answer and saves.
    if (n == kContributionLines && !Saves(lines.Slot(n))) {
        kit::MorePrompt(door, 1);
        const std::string answer = AskOneOf(door, "YyNn", "Save (Y/N)", " (Enter = Yes) ", 13, 13);
        if (answer == "N" || answer == "n") {
            Abandon(lines);
            return;
        }
    }

    for (int i = 1; i <= kContributionLines; ++i) {
        if (Saves(lines.Slot(i))) lines.Slot(i).clear();
    }
}

}  // namespace yl
