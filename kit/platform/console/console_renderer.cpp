/*
 * Turns a picture into terminal bytes by comparing it with the last one painted, cell by cell.
 * What the terminal is known to hold (picture, cursor, attribute, visibility) sits in optionals,
 * and an empty one forces the matching sequence out again. Paint updates them as it appends, so
 * its bytes must all reach the terminal, in order, for the next difference to be right.
 */
#include "kit/platform/console/console_renderer.h"

#include <algorithm>

#include "kit/base/cp437.h"

namespace kit {
namespace {

// ANSI numbers the colours red-green-blue, the PC blue-green-red.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Pen {
    int Foreground;  // 0..7, brightness apart
    int Background;  // 0..7
    bool Bright;
    bool Blink;
};

// 0x1E gives foreground 6 as ANSI 3, background 1 as ANSI 4, bright and not blinking.
Pen PenOf(std::uint8_t attribute) {
    return {kAnsiColour[attribute & 7], kAnsiColour[(attribute >> 4) & 7], (attribute & 8) != 0,
            (attribute & 0x80) != 0};
}

void AppendParameter(std::string& parameters, int value) {
    if (!parameters.empty()) parameters += ';';
    parameters += std::to_string(value);
}

}  // namespace

std::string ConsoleRenderer::Paint(const ScreenImage& image) {
    std::string out;
    const bool full = !shown_;
    if (full) {
        // Attributes are reset before the clear, since many terminals erase with the current
        // background.
        out += "\x1b[0m\x1b[H\x1b[2J";
        attribute_.reset();
        cursor_ = 0;
    }
    // An unknown visibility compares unequal to false as well, so the cursor is hidden then too.
    if (!image.CursorVisible && cursorVisible_ != false) {
        out += "\x1b[?25l";
        cursorVisible_ = false;
    }

    for (int i = 0; i < kScreenRows * kScreenColumns; ++i) {
        const ScreenCell& cell = image.Cells[i];
        if (!full && shown_->Cells[i] == cell) continue;
        // In a run of changed neighbours only the first needs a move.
        MoveTo(out, i / kScreenColumns, i % kScreenColumns);
        SetAttribute(out, cell.Attribute);
        AppendCp437AsUtf8(out, cell.Character);
        if ((i + 1) % kScreenColumns == 0) {
            cursor_.reset();
        } else {
            cursor_ = i + 1;
        }
    }

    // A count that went down (a picture put back) rings nothing.
    if (bells_ && image.BellCount > *bells_) out.append(image.BellCount - *bells_, '\a');
    // Stored on the first paint too, as the baseline: a count of 7 and then 9 rings twice.
    bells_ = image.BellCount;

    if (image.CursorVisible) {
        MoveTo(out, std::clamp(image.CursorRow, 0, kScreenRows - 1),
               std::clamp(image.CursorColumn, 0, kScreenColumns - 1));
        if (cursorVisible_ != true) {
            out += "\x1b[?25h";
            cursorVisible_ = true;
        }
    }
    shown_ = image;
    return out;
}

std::string ConsoleRenderer::Finish(int terminalRows) {
    if (!shown_) return {};
    std::string out = "\x1b[0m";
    // A line end on the last row of an 80x25 terminal would scroll row 1,
    // the first line of a start-up failure, away.
    out += "\x1b[" + std::to_string(kScreenRows) + ";1H";
    if (terminalRows > kScreenRows) out += "\r\n";
    if (cursorVisible_ != true) out += "\x1b[?25h";
    Invalidate();
    return out;
}

// bells_ stays, so a repaint rings only what was counted since the last paint.
void ConsoleRenderer::Invalidate() {
    shown_.reset();
    cursor_.reset();
    attribute_.reset();
    cursorVisible_.reset();
}

// Rows and columns count from 0 here and from 1 in the sequence: row 2, column 5 sends 3;6.
void ConsoleRenderer::MoveTo(std::string& out, int row, int column) {
    const int position = row * kScreenColumns + column;
    if (cursor_ == position) return;
    out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
    cursor_ = position;
}

void ConsoleRenderer::SetAttribute(std::string& out, std::uint8_t attribute) {
    if (attribute_ == attribute) return;
    const Pen to = PenOf(attribute);
    std::string parameters;
    if (!attribute_) {
        // From the terminal's defaults everything is said once.
        AppendParameter(parameters, 0);
        if (to.Bright) AppendParameter(parameters, 1);
        if (to.Blink) AppendParameter(parameters, 5);
        AppendParameter(parameters, 30 + to.Foreground);
        AppendParameter(parameters, 40 + to.Background);
    } else {
        const Pen from = PenOf(*attribute_);
        if (to.Bright != from.Bright) AppendParameter(parameters, to.Bright ? 1 : 22);
        if (to.Blink != from.Blink) AppendParameter(parameters, to.Blink ? 5 : 25);
        if (to.Foreground != from.Foreground) AppendParameter(parameters, 30 + to.Foreground);
        if (to.Background != from.Background) AppendParameter(parameters, 40 + to.Background);
    }
    // The list is never empty here, which would mean a reset: two unequal attributes differ in at
    // least one part of the pen. From 0x07 to 0x1E it is 1;33;44.
    out += "\x1b[" + parameters + 'm';
    attribute_ = attribute;
}

}  // namespace kit
