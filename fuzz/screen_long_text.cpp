// The local screen given a long text at once, as a screen file is shown,
// against the same text in short pieces, and given its lines at once each
// in a colour of its own, as a pager shows them, against the lines one by
// one: the picture, the cursor, the colour, the bells, the saved cursor and
// wrap mode must come out the same.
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

// The two screens once the probe has shown what the text left.
void ExpectAlike(kit::LocalScreen& got, kit::LocalScreen& want) {
    got.ScrWrite(1, kProbe);
    want.ScrWrite(1, kProbe);
    const kit::ScreenImage& a = got.Image();
    const kit::ScreenImage& b = want.Image();
    if (a.Cells != b.Cells) kit::fuzz::Broken("the cells differ");
    if (a.CursorRow != b.CursorRow || a.CursorColumn != b.CursorColumn)
        kit::fuzz::Broken("the cursor differs");
    if (a.BellCount != b.BellCount) kit::fuzz::Broken("the bells differ");
    if (got.Attribute(1) != want.Attribute(1)) kit::fuzz::Broken("the colour differs");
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
    ExpectAlike(whole, pieces);

    constexpr int kLineColour = 0x1B;
    kit::LocalScreen together = Prepared(wordWrap), oneByOne = Prepared(wordWrap);
    together.ScrWriteLines(1, text, kLineColour);
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find("\r\n") + 2;
        oneByOne.ScrSetAttribute(1, kLineColour);
        oneByOne.ScrWrite(1, rest.substr(0, end));
        rest.remove_prefix(end);
    }
    ExpectAlike(together, oneByOne);
    return 0;
}
