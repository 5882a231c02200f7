#pragma once
// Paints the local screen onto the sysop's terminal: from the picture the
// terminal shows to the next one, changed cells only, CP437 as UTF-8 and PC
// attributes as 16-colour ANSI. It keeps track of what the terminal shows
// and hands back bytes; writing them is the console's job.

#include <cstdint>
#include <optional>
#include <string>

#include "kit/platform/console/screen_image.h"

namespace kit {

class ConsoleRenderer {
public:
    // The bytes that turn the terminal's picture into this one, with a BEL
    // for every bell rung since the last paint. The first paint (and the
    // first after Invalidate or Finish) clears the terminal and draws all;
    // the very first rings nothing, since the bells before it were rung for
    // no terminal (a console that attaches to a running door).
    std::string Paint(const ScreenImage& image);

    // The bytes that leave the picture standing and hand the terminal back
    // for plain text: attributes reset, cursor shown on the line below the
    // picture when the terminal has `terminalRows` rows (0: not known) and
    // one of them is below it, else at the start of the picture's last row,
    // so that the picture does not scroll. Nothing when nothing is painted.
    std::string Finish(int terminalRows);

    // The terminal's content is unknown (another program wrote on it).
    void Invalidate();

private:
    void MoveTo(std::string& out, int row, int column);
    void SetAttribute(std::string& out, std::uint8_t attribute);

    std::optional<ScreenImage> shown_;
    // Where the terminal's cursor stands; nothing when unknown (after the
    // last column the terminal waits to wrap, and terminals differ there).
    std::optional<int> cursor_;
    std::optional<std::uint8_t> attribute_;  // nothing: the terminal's defaults
    std::optional<bool> cursorVisible_;
    std::optional<unsigned> bells_;  // nothing before the first paint
};

}  // namespace kit
