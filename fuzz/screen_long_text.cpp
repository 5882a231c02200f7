// The local screen given a long text at once, as a screen file is shown,
// against the same text in short pieces: the picture, the cursor, the
// colour, the bells, the saved cursor and wrap mode must come out the same.
// The first byte chooses whether word wrap is on; the rest is a block of
// text that is repeated, each time after a CR LF, until the text is long
// enough for the screen to pass over the part that scrolls off.

#include <string>
#include <string_view>

#include "fuzz/support/fuzz_target.h"
#include "kit/drivers/local_screen.h"

namespace {

constexpr std::size_t kLongText = 40 * 1024;
constexpr std::size_t kPiece = 1000;
// Shows what the text left behind the cells: the saved cursor and wrap mode.
constexpr std::string_view kProbe =
    "\x1b[u*\x1b[30Cwrapping words past the right edge of the window to show the mode";

kit::LocalScreen Prepared(bool wordWrap) {
    kit::LocalScreen screen;
    screen.ScrDefineWindow(1, 0, 1, 1, 23, kit::kScreenColumns);
    screen.ScrAnsiOn(1);
    screen.ScrSetWrap(1, wordWrap);
    screen.ScrWrite(1, "before the text\r\n");
    return screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::fuzz::FuzzInput input(data, size);
    const bool wordWrap = (input.Byte() & 1) != 0;
    const std::string block(input.Rest());
    std::string text;
    while (text.size() < kLongText)
        text += block + "\r\n";

    kit::LocalScreen whole = Prepared(wordWrap), pieces = Prepared(wordWrap);
    whole.ScrWrite(1, text);
    for (std::size_t at = 0; at < text.size(); at += kPiece)
        pieces.ScrWrite(1, std::string_view(text).substr(at, kPiece));
    whole.ScrWrite(1, kProbe);
    pieces.ScrWrite(1, kProbe);

    const kit::ScreenImage& a = whole.Image();
    const kit::ScreenImage& b = pieces.Image();
    if (a.Cells != b.Cells) kit::fuzz::Broken("the cells differ");
    if (a.CursorRow != b.CursorRow || a.CursorColumn != b.CursorColumn)
        kit::fuzz::Broken("the cursor differs");
    if (a.BellCount != b.BellCount) kit::fuzz::Broken("the bells differ");
    if (whole.Attribute(1) != pieces.Attribute(1)) kit::fuzz::Broken("the colour differs");
    return 0;
}
