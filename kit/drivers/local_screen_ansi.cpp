// The local screen's ANSI interpreter: the sequences the kit sends to the
// caller, acted out on the sysop's picture.

#include "kit/drivers/local_screen.h"

#include <algorithm>

#include "kit/drivers/screen_controls.h"

namespace kit {
namespace {

// Large enough for any row, column or colour code; keeps a long digit run from overflowing.
constexpr int kParameterLimit = 9999;

// ANSI colour numbers 0-7 (black, red, green, yellow, blue, magenta, cyan, white)
// as PC colours.
constexpr std::array<int, 8> kPcColour = {0, 4, 2, 6, 1, 5, 3, 7};

// What the sequence takes itself once inside ESC [: everything but the
// characters the screen acts on before any sequence sees them.
bool TakenInSequence(char c) {
    return !IsScreenControl(c);
}

int WithForeground(int attribute, int colour) {
    return (attribute & ~0x07) | colour;
}

int WithBackground(int attribute, int colour) {
    return (attribute & ~0x70) | (colour << 4);
}

// Foreground bits 0-2 change places with background bits 4-6; bright and blink stay.
int Swapped(int attribute) {
    return (attribute & 0x88) | ((attribute & 0x07) << 4) | ((attribute >> 4) & 0x07);
}

}  // namespace

void LocalScreen::AnsiFeed(Window& w, char c) {
    switch (w.Parse) {
        case AnsiState::Ground:
            if (c == kEscape) {
                w.Parse = AnsiState::Escape;
                w.Parameters.fill(0);
                w.ParameterIndex = 0;
            } else {
                PutCell(w, c);
            }
            break;
        case AnsiState::Escape:
            if (c == '[') {
                w.Parse = AnsiState::CsiParam;
            } else {
                w.Parse = AnsiState::Ground;
                PutCell(w, c);
            }
            break;
        case AnsiState::CsiParam:
            AnsiParameters(w, std::string_view(&c, 1));
    }
}

std::size_t LocalScreen::AnsiParameters(Window& w, std::string_view text) {
    std::size_t taken = 0;
    while (taken < text.size()) {
        // Digits and separators first: they are most of every sequence.
        const char c = text[taken];
        if (c >= '0' && c <= '9') {
            ++taken;
            // Digits past the tenth parameter are dropped.
            if (w.ParameterIndex < kMaxParameters) {
                int& parameter = w.Parameters[w.ParameterIndex];
                parameter = std::min(parameter * 10 + (c - '0'), kParameterLimit);
            }
            continue;
        }
        if (c == ';') {
            ++taken;
            if (w.ParameterIndex < kMaxParameters) ++w.ParameterIndex;
            continue;
        }
        if (!TakenInSequence(c)) return taken;
        ++taken;
        if (c == '=') continue;
        w.Parse = AnsiState::Ground;
        AnsiFinal(w, c);
        return taken;
    }
    return taken;
}

void LocalScreen::AnsiFinal(Window& w, char final) {
    const int first = w.Parameters[0];
    const int count = std::max(first, 1);
    switch (final) {
        case 'A':
            w.Row = std::max(w.Row - count, w.Top);
            cursorPlaced_ = true;
            break;
        case 'B':
            w.Row = std::min(w.Row + count, w.Bottom);
            cursorPlaced_ = true;
            break;
        case 'C':
            w.Column = std::min(w.Column + count, w.Right);
            break;
        case 'D':
            w.Column = std::max(w.Column - count, w.Left);
            break;
        case 'H':
        case 'f':
            MoveTo(w, count - 1, std::max(w.Parameters[1], 1) - 1);
            cursorPlaced_ = true;
            break;
        case 's':
            w.SavedRow = w.Row;
            w.SavedColumn = w.Column;
            break;
        case 'u':
            // Clamped: the window may have been defined anew since the save.
            MoveTo(w, w.SavedRow, w.SavedColumn);
            cursorPlaced_ = true;
            break;
        case 'J':
            if (first == 2) {
                Clear(w);
            } else {
                PutCell(w, final);
            }
            break;
        case 'K':
            Blank(w, w.Row, w.Column, w.Right - w.Column + 1);
            break;
        case 'h':
            if (first == 7) w.WordWrap = true;
            break;
        case 'l':
            w.WordWrap = false;
            break;
        case 'm':
            SelectGraphicRendition(w);
            break;
        default:
            PutCell(w, final);
    }
}

void LocalScreen::SelectGraphicRendition(Window& w) {
    const int count = std::min(w.ParameterIndex + 1, kMaxParameters);
    int attribute = w.Attribute;
    for (int i = 0; i < count; ++i) {
        const int code = w.Parameters[i];
        switch (code) {
            case 0:
                attribute = 7;
                break;
            case 1:
                attribute |= 0x08;
                break;
            case 2:
                attribute &= ~0x08;
                break;
            case 4:
                attribute = WithForeground(attribute, kPcColour[4]);
                break;
            case 5:
                attribute |= 0x80;
                break;
            case 7:
                attribute = Swapped(attribute);
                break;
            case 8:
                attribute = 0;
                break;
            default:
                if (code >= 30 && code <= 37)
                    attribute = WithForeground(attribute, kPcColour[code - 30]);
                if (code >= 40 && code <= 47)
                    attribute = WithBackground(attribute, kPcColour[code - 40]);
        }
    }
    w.Attribute = attribute;
}

}  // namespace kit
