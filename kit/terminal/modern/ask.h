#pragma once
// Asking the caller, for the modern interface: a hot key, a line, yes or
// no. The answer comes back as the result; the kit's limits (time,
// inactivity, carrier, the sysop's keys and chat) are watched as at every
// prompt. Prompts carry @X codes and @-macros.

#include <string>
#include <string_view>

#include "kit/session/door.h"
#include "kit/terminal/modern/paint.h"

namespace kit {

// Shows the prompt and waits for one of `keys` (letters in either case),
// echoes it and ends the line; answers the key as `keys` writes it. Enter
// answers '\r' when `keys` holds it; otherwise, like any other key, it is
// no answer.
char HotKey(Door& door, std::string_view prompt, std::string_view keys, Paint paint = {});

// Every field has its default, so that a door names only those it sets:
// ReadLine(door, {.Prompt = "Your name", .Width = 30}).
struct LineOptions {
    std::string_view Prompt{};
    // The most characters the answer takes, in a field of that width drawn
    // after the prompt on an ANSI screen; 0: no limit and no field.
    int Width = 0;
    Paint PromptPaint{};
    // Shown after the prompt: "(Enter to stop)".
    std::string_view Hint{};
    Paint HintPaint{};
    Colour AnswerColour = Colour::LightCyan;
    // The characters the caller may type; empty: every character that shows
    // as one (no control characters).
    std::string_view Keys{};
    // Shown in place of each character typed (a password).
    std::string_view Mask{};
};

// Shows the prompt and reads a line; answers it (empty for Enter alone).
std::string ReadLine(Door& door, const LineOptions& options);

enum class Answer { Yes, No };

// The question with " [Y/n]? " (or " [y/N]? " when Enter means no); true for
// yes.
bool YesNo(Door& door, std::string_view question, Answer onEnter = Answer::Yes, Paint paint = {});

}  // namespace kit
