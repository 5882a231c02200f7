/*
 * Asks the caller for a key, a line, or a yes or no by driving DoorGetKey through the session
 * record. A question lends its settings to session fields such as AllowedKeys, lets the input loop
 * fill InputLine and takes the answer from there. The fields go back when the question's scope
 * ends, also when an exception such as CarrierLoss passes through it. YesNo rests on HotKey, which
 * repeats its prompt until Chosen finds the typed key among those asked for.
 */
#include "kit/terminal/modern/ask.h"

#include <cctype>
#include <optional>
#include <utility>

#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/session/local_output.h"
#include "kit/terminal/colour.h"
#include "kit/terminal/input.h"
#include "kit/terminal/modern/print.h"
#include "kit/terminal/output.h"
#include "kit/terminal/prompts.h"

namespace kit {
namespace {

constexpr char kEnter = '\r';

// A session field set for one question and put back after it, however the
// question ends.
template <typename T>
class Lent {
public:
    // The old value is moved out and later moved back, so the field must outlive this object, and
    // two loans of one field must end in reverse order.
    Lent(T& field, T value) : field_(field), saved_(std::exchange(field, std::move(value))) {}
    ~Lent() { field_ = std::move(saved_); }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;

private:
    T& field_;
    T saved_;
};

char Upper(char c) {
    // std::toupper is undefined for negative values other than EOF, and a char above 127 may be
    // negative, hence the inner cast.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string BothCases(std::string_view keys) {
    return UpperCase(keys) + LowerCase(keys);
}

// The key of `keys` that was typed, as `keys` writes it.
std::optional<char> Chosen(std::string_view keys, std::string_view typed) {
    // Enter comes as an empty line and is matched as '\r': with the keys "YN\r" it answers '\r',
    // with "YN" it answers nothing.
    const char wanted = typed.empty() ? kEnter : Upper(typed[0]);
    for (char key : keys)
        if (Upper(key) == wanted) return key;
    return std::nullopt;
}

// The paint a prompt is shown in again: its own, or the colour it found.
Paint PromptPaint(const Door& door, Paint paint) {
    if (!paint.KeepsColour()) return paint;
    // The mask keeps each number within the sixteen colours; Paint then reads a background of 9 as
    // blinking blue.
    return Paint(static_cast<Colour>(RoundToInt(door.Session.ForeColour) & 15),
                 static_cast<Colour>(RoundToInt(door.Session.BackColour) & 15));
}

const std::string& ShownCharacters() {
    static const std::string characters = [] {
        std::string text;
        // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop
        // would not end.
        for (int c = 1; c < 256; ++c)
            if (IsTextCharacter(static_cast<char>(c))) text += static_cast<char>(c);
        return text;
    }();
    return characters;
}

}  // namespace

char HotKey(Door& door, std::string_view prompt, std::string_view keys, Paint paint) {
    DoorSession& s = door.Session;
    const Lent<std::string> allowed(s.AllowedKeys, BothCases(keys));
    const Paint shown = PromptPaint(door, paint);
    // Noted before the prompt is first shown, so that a refused Enter can erase back to where the
    // prompt began.
    const int column = LocalColumn(door);
    for (;;) {
        UsePaint(door, shown);
        s.NonStop = 1;  // the line ends once there is an answer
        DoorGetKey(door, prompt, 0, -1, kNoColourChange);
        if (const std::optional<char> key = Chosen(keys, s.InputLine)) {
            MorePrompt(door, 1);
            return *key;
        }
        // An Enter that is no choice: the prompt again in its place.
        EraseToColumn(door, static_cast<float>(column));
    }
}

std::string ReadLine(Door& door, const LineOptions& options) {
    DoorSession& s = door.Session;
    const Lent<std::string> allowed(
        s.AllowedKeys, options.Keys.empty() ? ShownCharacters() : std::string(options.Keys));
    const Lent<std::string> mask(s.EchoMask, std::string(options.Mask));
    const Lent<float> colour(s.InputColour, static_cast<float>(options.AnswerColour));
    Print(door, options.Prompt, options.PromptPaint);
    if (!options.Hint.empty()) Print(door, options.Hint, options.HintPaint);
    if (options.Width > 0) {
        PromptField(door, "", "", kNoColourChange, static_cast<float>(options.Width),
                    kNoColourChange);
    } else {
        DoorGetKey(door, "", 0, 0, kNoColourChange);
    }
    return s.InputLine;
}

bool YesNo(Door& door, std::string_view question, Answer onEnter, Paint paint) {
    const bool yesByDefault = onEnter == Answer::Yes;
    const std::string prompt = std::string(question) + (yesByDefault ? " [Y/n]? " : " [y/N]? ");
    const char key = HotKey(door, prompt, "YN\r", paint);
    // When Enter means no, '\r' fails both tests and the answer is false, just as for 'N'.
    return key == 'Y' || (key == kEnter && yesByDefault);
}

}  // namespace kit
