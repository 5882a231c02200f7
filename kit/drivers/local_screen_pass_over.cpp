// Long texts on the local screen. A screen file shown at once may run to
// megabytes, of which the sysop's picture keeps the last rows only: what
// scrolls out of the window before the text ends is passed over, taking
// only the colour and the bells it leaves, and the text is written from
// where its rows start to stay.
//
// The text starts over just after a CR LF that at least 2H - 1 more line
// feeds follow, H being the window's height. There the column is the
// window's left edge whatever came before, and the interpreter stands
// outside any sequence when the last one before is whole; lines that each
// start in a colour of their own start over in it. Of the line
// feeds after it, H - 1 bring the cursor to the bottom row from wherever it
// was and H more scroll every row written before out of the window, unless
// a sequence moves the cursor up or to a place: then the whole text is
// written after all. When nothing between that point and the last H line
// feeds can take the cursor up, the cursor has come down by all the line
// feeds between, and those H scroll every row from before them out of the
// window too: the text starts over there instead. Nothing in the text may save
// or restore the cursor or switch wrap mode, and word wrap must be off,
// since those would carry the part passed over forward.

#include <array>
#include <cstdint>

#include "kit/base/byte_lanes.h"
#include "kit/drivers/local_screen.h"
#include "kit/drivers/screen_controls.h"

// The C library says which instructions the machine has. Its header is
// written for C: g++ knows C's name of bool, clang++ is told it.
#if defined(__x86_64__) && __has_include(<sys/platform/x86.h>)
#define KIT_WIDE_LANES 1
#if defined(__clang__)
#define _Bool bool
#include <sys/platform/x86.h>
#undef _Bool
#else
#include <sys/platform/x86.h>
#endif
#else
#define KIT_WIDE_LANES 0
#endif

namespace kit {
namespace {

// Shorter texts are written byte by byte: passing over would save little.
constexpr std::size_t kPassOverFrom = 16 * 1024;
// How many sequences back from where the text starts over its colour is
// looked for; screen files set it afresh on every row.
constexpr int kSequencesToSettle = 16;
// A longer sequence ends the look: the colour sequences found are applied
// again for every one added, and no screen file needs so many codes in one.
constexpr std::size_t kLongestColour = 64;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// After any of these bytes the interpreter stands outside every sequence,
// whatever came before: each is text, ends a sequence, or follows an ESC
// that starts none.
bool EndsAnySequence(char c) {
    return c != kEscape && c != '[' && c != ';' && c != '=' && !IsDigit(c) && !IsScreenControl(c);
}

// What may stand just before a sequence's final byte, but for the controls
// that the screen acts on inside sequences.
bool MayPrecedeFinal(char c) {
    return IsDigit(c) || c == ';' || c == '=' || c == '[';
}

// The final bytes that save or restore the cursor or switch wrap mode.
bool CarriesState(char c) {
    return c == 's' || c == 'u' || c == 'h' || c == 'l';
}

// The final bytes that move the cursor up or to a place. A clear puts it at
// the top as well, but leaves no row from before it to be seen; restoring
// the cursor keeps the text from being passed over at all.
bool RaisesCursor(char c) {
    return c == 'A' || c == 'H' || c == 'f';
}

// True when the byte at `at` may end a sequence: before it, past the
// controls the screen acts on inside sequences, stands what may precede a
// final byte.
bool MayEndSequence(std::string_view text, std::size_t at) {
    while (at > 0 && IsScreenControl(text[at - 1]))
        --at;
    return at > 0 && MayPrecedeFinal(text[at - 1]);
}

// True when a sequence in the text, which starts outside any, may save or
// restore the cursor or switch wrap mode. A block of bytes at a time is
// passed over while none of them is such a final byte after what may
// precede one.
template <typename Bytes>
[[gnu::always_inline]] inline bool MayCarryStateBy(std::string_view text) {
    using namespace lanes;
    constexpr std::size_t kBlock = sizeof(Bytes);
    const auto carriesAt = [&](std::size_t i) {
        return CarriesState(text[i]) && MayEndSequence(text, i);
    };
    std::size_t at = 1;
    for (; at + kBlock <= text.size(); at += kBlock) {
        Bytes bytes, before;
        LoadInto(bytes, text, at);
        LoadInto(before, text, at - 1);
        const auto finals = (bytes == 's') | (bytes == 'u') | (bytes == 'h') | (bytes == 'l');
        // Digits to '=' (a few more than may precede), '[' and every control.
        const auto preceding =
            (Bytes(before - '0') <= '=' - '0') | (before == '[') | (before < 0x20);
        if (!AnyOf(finals & preceding)) continue;
        for (std::size_t i = at; i < at + kBlock; ++i)
            if (carriesAt(i)) return true;
    }
    for (; at < text.size(); ++at)
        if (carriesAt(at)) return true;
    return false;
}

#if KIT_WIDE_LANES
[[gnu::target("avx2")]] bool MayCarryStateWide(std::string_view text) {
    return MayCarryStateBy<lanes::WideLanes>(text);
}
#endif

// Every byte of a long text passes through this look: thirty-two bytes at
// a time on a machine that has the instructions for it.
bool MayCarryState(std::string_view text) {
#if KIT_WIDE_LANES
    // What the C library found at start-up, no instruction of its own:
    // the machine may be virtual, and every look at its features costs.
    static const bool wide = CPU_FEATURE_ACTIVE(AVX2);
    if (wide) return MayCarryStateWide(text);
#endif
    return MayCarryStateBy<lanes::Lanes>(text);
}

// The bells in the text.
unsigned BellsIn(std::string_view text) {
    unsigned bells = 0;
    for (std::size_t at = text.find('\a'); at != std::string_view::npos;
         at = text.find('\a', at + 1))
        ++bells;
    return bells;
}

// Just after the last CR LF that at least `lineFeeds` more line feeds
// follow; 0 when there is none.
std::size_t StartAfterLineFeeds(std::string_view text, int lineFeeds) {
    std::size_t end = text.size();
    for (int after = 0;; ++after) {
        if (end == 0) return 0;
        end = text.rfind('\n', end - 1);
        if (end == std::string_view::npos) return 0;
        if (after >= lineFeeds && end > 0 && text[end - 1] == '\r') return end + 1;
    }
}

// True when a sequence may take the cursor up between `from` and `to`.
bool MayRaiseCursor(std::string_view text, std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to; ++at)
        if (RaisesCursor(text[at]) && MayEndSequence(text, at)) return true;
    return false;
}

// True when the interpreter, outside any sequence at the start of the
// text, stands outside any at `at` too: the bytes before it end any
// sequence, or are digits and separators after such a byte or the start.
bool OutsideSequencesAt(std::string_view text, std::size_t at) {
    for (std::size_t looked = 0; at > 0 && looked < kLongestColour; ++looked) {
        const char c = text[--at];
        if (EndsAnySequence(c)) return true;
        if (!IsDigit(c) && c != ';' && c != '=' && !IsScreenControl(c)) return false;
    }
    return at == 0;
}

}  // namespace

bool LocalScreen::PassOverScrolledOff(Window& w, std::string_view text,
                                      std::optional<int> lineAttribute) {
    const std::optional<Resumption> resumption = ResumptionOf(w, text, lineAttribute);
    if (!resumption) return false;
    // Kept to go back to should a sequence place the cursor: then every byte is written.
    const Window before = w;
    const auto cells = cells_;
    const auto rows = rowAt_;
    const unsigned bells = image_.BellCount;

    const std::string_view passed = text.substr(0, resumption->At);
    image_.BellCount += BellsIn(passed);
    w.Row = w.Bottom;
    w.Column = w.Left;
    w.Attribute = resumption->Attribute;
    cursorPlaced_ = false;
    FeedLines(w, text.substr(resumption->At), lineAttribute);
    if (!cursorPlaced_) return true;

    w = before;
    cells_ = cells;
    rowAt_ = rows;
    image_.BellCount = bells;
    return false;
}

std::optional<LocalScreen::Resumption> LocalScreen::ResumptionOf(const Window& w,
                                                                 std::string_view text,
                                                                 std::optional<int> lineAttribute) {
    if (text.size() < kPassOverFrom || !w.Ansi || w.WordWrap || w.Parse != AnsiState::Ground)
        return std::nullopt;
    const int height = w.Bottom - w.Top + 1;
    std::size_t at = StartAfterLineFeeds(text, 2 * height - 1);
    if (at == 0) return std::nullopt;
    const std::size_t later = StartAfterLineFeeds(text, height);
    if (later > at && !MayRaiseCursor(text, at, later)) at = later;
    const std::optional<int> attribute =
        lineAttribute ? (OutsideSequencesAt(text, at) ? lineAttribute : std::nullopt)
                      : SettledAttribute(text.substr(0, at));
    if (!attribute || MayCarryState(text)) return std::nullopt;
    return Resumption{at, *attribute};
}

std::optional<int> LocalScreen::SettledAttribute(std::string_view text) {
    // The colour sequences found, newest first: parameters and final byte.
    std::array<std::string_view, kSequencesToSettle> colours;
    int found = 0;
    const auto colourFrom = [&](int attribute) {
        Window scratch;
        scratch.Attribute = attribute;
        for (int i = found - 1; i >= 0; --i) {
            scratch.Parse = AnsiState::CsiParam;
            scratch.Parameters.fill(0);
            scratch.ParameterIndex = 0;
            AnsiParameters(scratch, colours[static_cast<std::size_t>(i)]);
        }
        return scratch.Attribute;
    };

    std::size_t end = text.size();
    for (int looked = 0; looked < kSequencesToSettle; ++looked) {
        const std::size_t at = end == 0 ? std::string_view::npos : text.rfind(kEscape, end - 1);
        if (at == std::string_view::npos) return std::nullopt;
        // A whole ESC [ sequence of digits and separators ...
        if (at + 1 >= end || text[at + 1] != '[') return std::nullopt;
        std::size_t final = at + 2;
        while (final < end && (IsDigit(text[final]) || text[final] == ';'))
            ++final;
        if (final >= end || !EndsAnySequence(text[final]) || final - at > kLongestColour)
            return std::nullopt;
        // ... that starts outside any sequence (the text itself does).
        std::size_t before = at;
        while (before > 0 && IsScreenControl(text[before - 1]))
            --before;
        if (before > 0 && !EndsAnySequence(text[before - 1])) return std::nullopt;

        if (text[final] == 'm') {
            colours[static_cast<std::size_t>(found++)] = text.substr(at + 2, final - at - 1);
            // Settled when it comes out the same from no colour bits and from all.
            const int settled = colourFrom(0x00);
            if (settled == colourFrom(0xFF)) return settled;
        }
        end = at;
    }
    return std::nullopt;
}

}  // namespace kit
