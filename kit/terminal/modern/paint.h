#pragma once
// Colours by name: the sixteen PC colours, bright and blink as attributes,
// and a paint that puts a foreground over a background.
//
//   kit::Colour::Yellow                         yellow on black
//   kit::Colour::Cyan | kit::Bright             light cyan on black
//   kit::Paint(kit::Colour::White, kit::Colour::Blue) | kit::Blink

#include "kit/session/door.h"

namespace kit {

enum class Colour {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    Grey,
    DarkGrey,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};

enum class Attribute { Bright, Blink };
inline constexpr Attribute Bright = Attribute::Bright;
inline constexpr Attribute Blink = Attribute::Blink;

class Paint {
public:
    // No colour of its own: what is printed with it keeps the colour as it is.
    constexpr Paint() = default;
    // A background from DarkGrey up is the board's blink over the dark
    // colour below it, as in an @X code.
    constexpr Paint(Colour foreground, Colour background = Colour::Black)
        : keeps_(false),
          foreground_(static_cast<int>(foreground)),
          background_(static_cast<int>(background) & kDark),
          blink_(static_cast<int>(background) > kDark) {}

    constexpr Paint With(Attribute attribute) const {
        Paint paint = *this;
        paint.keeps_ = false;
        if (attribute == Attribute::Bright) paint.foreground_ |= kBrightBit;
        if (attribute == Attribute::Blink) paint.blink_ = true;
        return paint;
    }

    constexpr bool KeepsColour() const { return keeps_; }
    constexpr Colour Foreground() const { return static_cast<Colour>(foreground_); }
    constexpr Colour Background() const { return static_cast<Colour>(background_); }
    constexpr bool Blinks() const { return blink_; }
    // The numbers the classic calls take: the foreground 0-15, the
    // background 0-7, or 8-15 for a blinking one.
    constexpr int ForegroundNumber() const { return foreground_; }
    constexpr int BackgroundNumber() const { return background_ | (blink_ ? kBrightBit : 0); }

    constexpr bool operator==(const Paint&) const = default;

private:
    static constexpr int kDark = 7;
    static constexpr int kBrightBit = 8;
    bool keeps_ = true;
    int foreground_ = 0;
    int background_ = 0;
    bool blink_ = false;
};

constexpr Paint operator|(Paint paint, Attribute attribute) {
    return paint.With(attribute);
}
constexpr Paint operator|(Colour colour, Attribute attribute) {
    return Paint(colour).With(attribute);
}

// Selects the paint on both sides now, as the colour of what follows;
// nothing for a paint that keeps the colour.
void UsePaint(Door& door, Paint paint);

}  // namespace kit
