// The local screen's ANSI interpreter and window model. The input is a run of
// steps: a step byte, the bytes its options take, a length byte, then that
// many bytes written into the step's window. After every step the cursors
// must be inside their windows and the screen.
//
// Step byte: bit 0 the window (1 or 2); bit 1 locate (row and column bytes
// follow); bit 2 set the attribute (one byte); bit 3 set word wrap from bit 4;
// bit 5 clear the window; bit 6 ANSI off for this write; bit 7 tab width
// (one byte).

#include <string_view>

#include "fuzz/support/fuzz_target.h"
#include "kit/drivers/local_screen.h"

namespace {

// The windows as every session has them: rows 1-23, and the status rows.
struct WindowEdges {
    int Top, Bottom;
};
constexpr WindowEdges kEdges[] = {{1, 23}, {24, 25}};

void CheckCursors(const kit::LocalScreen& screen) {
    for (int window = 1; window <= 2; ++window) {
        int row = 0, column = 0;
        screen.ScrGetCursor(window, row, column);
        const WindowEdges& edges = kEdges[window - 1];
        if (row < edges.Top || row > edges.Bottom)
            kit::fuzz::Broken("a cursor row left its window");
        if (column < 1 || column > kit::kScreenColumns)
            kit::fuzz::Broken("a cursor column left its window");
    }
    const kit::ScreenImage& image = screen.Image();
    if (image.CursorRow < 0 || image.CursorRow >= kit::kScreenRows || image.CursorColumn < 0 ||
        image.CursorColumn >= kit::kScreenColumns) {
        kit::fuzz::Broken("the shown cursor left the screen");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::fuzz::FuzzInput input(data, size);
    kit::LocalScreen screen;
    for (int window = 1; window <= 2; ++window) {
        const WindowEdges& edges = kEdges[window - 1];
        screen.ScrDefineWindow(window, 0, edges.Top, 1, edges.Bottom, kit::kScreenColumns);
        screen.ScrAnsiOn(window);
    }

    while (!input.Empty()) {
        const unsigned step = input.Byte();
        const int window = 1 + static_cast<int>(step & 1);
        if (step & 2) {
            const int row = static_cast<int>(input.Byte());
            screen.ScrLocate(window, row, static_cast<int>(input.Byte()));
        }
        if (step & 4) screen.ScrSetAttribute(window, static_cast<int>(input.Byte()));
        if (step & 8) screen.ScrSetWrap(window, (step & 16) != 0);
        if (step & 32) screen.ScrClear(window);
        if (step & 128) screen.ScrSetTabWidth(window, static_cast<int>(input.Byte()));
        if (step & 64) screen.ScrAnsiOff(window);
        screen.ScrWrite(window, input.Take(input.Byte()));
        if (step & 64) screen.ScrAnsiOn(window);
        CheckCursors(screen);
    }
    return 0;
}
