#pragma once
// The sysop's local screen: the 80x25 text-mode video memory model with its
// two windows, PC attributes, wrap modes and the ANSI interpreter that keeps
// the local picture in step with what the caller's terminal shows.
//
// Operations take the window number first (1 or 2) and answer a status word:
// 0 success, -1 no such window, -10 a video page above 3. Rows and columns
// given and returned are 1-based screen coordinates.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "kit/platform/console/screen_image.h"

namespace kit {

// The attribute byte of a colour pair: a foreground of 16 or more blinks
// (16 taken off it, 8 added to the background); background * 16 + foreground.
std::uint8_t MakeAttribute(int foreground, int background);

class LocalScreen {
public:
    LocalScreen();

    int ScrDefineWindow(int window, int page, int top, int left, int bottom, int right);
    int ScrAnsiOn(int window);
    int ScrAnsiOff(int window);
    int ScrSetWrap(int window, bool wordWrap);
    int ScrSetTabWidth(int window, int width);
    int ScrWrite(int window, std::string_view text);
    // Writes the lines of `lines`, each ended with CR LF, one after the
    // other with the attribute set to `attribute` before each: as
    // ScrSetAttribute and ScrWrite line by line, in one call.
    int ScrWriteLines(int window, std::string_view lines, int attribute);
    int ScrGetCursor(int window, int& row, int& column) const;
    int ScrLocate(int window, int row, int column);
    int ScrClear(int window);
    int ScrSetAttribute(int window, int attribute);
    // The attribute for new characters in the window (0 for no such window).
    int Attribute(int window) const;

    void HideCursor() { image_.CursorVisible = false; }
    void ShowCursor() { image_.CursorVisible = true; }

    // Video memory, the cursor the terminal shows and the bells rung.
    const ScreenImage& Image() const;
    // One row of video memory (0-based), its cells side by side: what is
    // read on every line shown, without putting the picture together.
    const ScreenCell* RowCells(int row) const {
        return &cells_[static_cast<std::size_t>(rowAt_[row] * kScreenColumns)];
    }
    // Puts back a picture saved earlier (cells and cursor); window state stays.
    void RestoreImage(const ScreenImage& image);
    // Segment of text video memory on a colour adapter; kept for the screen save.
    std::uint16_t VideoSegment() const { return 0xB800; }

private:
    static constexpr int kMaxParameters = 10;

    // Where the ANSI interpreter stands in the bytes it is fed.
    enum class AnsiState {
        Ground,    // ordinary text
        Escape,    // after ESC
        CsiParam,  // inside ESC [, reading parameters up to the final byte
    };

    struct Window {
        int Top = 0, Left = 0, Bottom = kScreenRows - 1, Right = kScreenColumns - 1;  // 0-based
        int Page = 0;
        int Row = 0, Column = 0;  // 0-based screen coordinates
        int Attribute = 7;
        bool WordWrap = false;
        int TabWidth = 8;
        bool Ansi = false;
        AnsiState Parse = AnsiState::Ground;
        std::array<int, kMaxParameters> Parameters{};
        int ParameterIndex = 0;  // the parameter being read; kMaxParameters once all are taken
        int SavedRow = 0, SavedColumn = 0;
    };

    // Where the written text starts over once all it wrote before has
    // scrolled out of the window, and the colour it has there.
    struct Resumption {
        std::size_t At = 0;
        int Attribute = 7;
    };

    Window* Find(int window);
    const Window* Find(int window) const;
    // Applies the change to the window: 0, or -1 when there is no such window.
    template <typename Change>
    int OnWindow(int window, Change change);
    // The bytes in order, as the window takes them one by one.
    void Feed(Window& w, std::string_view text);
    // The lines in order, each from `lineAttribute` when there is one.
    void FeedLines(Window& w, std::string_view lines, std::optional<int> lineAttribute);
    // A long text shown at once: the part of it whose cells all scroll out
    // of the window before the text ends is passed over, with its lasting
    // effects (its colour, its bells) kept, and the rest fed as FeedLines
    // does; true when it was.
    bool PassOverScrolledOff(Window& w, std::string_view text, std::optional<int> lineAttribute);
    std::optional<Resumption> ResumptionOf(const Window& w, std::string_view text,
                                           std::optional<int> lineAttribute);
    // The colour the sequences that end the text leave, when they leave the
    // same one whatever came before them.
    std::optional<int> SettledAttribute(std::string_view text);
    void Put(Window& w, char c);
    // Characters that each take a cell, as PutCell() would put them one by one.
    void PutRun(Window& w, std::string_view run);
    void PutCell(Window& w, char c);
    void Tab(Window& w);
    void AnsiFeed(Window& w, char c);
    // Inside ESC [: takes the parameters and the final character at the
    // start of `text` as AnsiFeed would one by one, stopping before a
    // character that Put() acts on itself; how many it took.
    std::size_t AnsiParameters(Window& w, std::string_view text);
    void AnsiFinal(Window& w, char final);
    void SelectGraphicRendition(Window& w);
    void MoveTo(Window& w, int row, int column);
    void LineFeed(Window& w);
    void NextRow(Window& w);
    void AdvancePastRightEdge(Window& w, char written);
    void ScrollUp(Window& w);
    void Clear(Window& w);
    void Blank(const Window& w, int row, int column, int count);
    void PlaceBiosCursor(const Window& w);

    ScreenCell& At(int row, int column) {
        return cells_[static_cast<std::size_t>(rowAt_[row] * kScreenColumns + column)];
    }
    static std::array<int, kScreenRows> RowsInOrder();

    std::array<Window, 2> windows_{};
    // The rows stay where they were written and `rowAt_` gives each screen
    // row's place: a full-width window scrolls by turning that order over,
    // not by moving its cells, as a screen file scrolls on every line.
    std::array<ScreenCell, kScreenRows * kScreenColumns> cells_{};
    std::array<int, kScreenRows> rowAt_ = RowsInOrder();
    std::array<ScreenCell, kScreenColumns> blankRow_{};  // blanks of the attribute last used
    // Set by every sequence that moves the cursor up, down or to a place.
    bool cursorPlaced_ = false;
    // The cursor and bells, and the cells in screen order as Image() puts
    // them together.
    mutable ScreenImage image_{};
};

}  // namespace kit
