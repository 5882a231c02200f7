#pragma once
// Turns what the caller's terminal sends into the keys the kit reads: one
// character, or character 0 followed by the PC scan code for a key that has
// no character (cursor keys, Home, End, PgUp, PgDn, Insert, F1-F12), so that
// no menu or prompt can take a key sequence for the letters in it. DEL,
// which most terminals send for Backspace, is Backspace; so is Delete, since
// every line is edited at its end. CR LF and CR NUL are one Enter; NUL alone
// is nothing. Bytes 128-255 are the caller's CP437 characters.
//
// A lone ESC cannot be told from the start of a sequence until more bytes
// come or none do: the line waits a moment and then settles what is held.

#include <string>
#include <string_view>

namespace kit {

class CallerKeyDecoder {
public:
    // Takes bytes as they came off the line.
    void Feed(std::string_view bytes) { held_ += bytes; }

    // The next whole key; empty when the bytes held make none yet.
    std::string Next() { return Take(false); }

    // The key the held bytes make when no more are coming: a lone ESC is
    // ESC, a sequence cut off is nothing.
    std::string Settle() { return Take(true); }

    // True while bytes are held, whole keys not taken yet or the start of one.
    bool Holding() const { return !held_.empty(); }

    // Forgets everything held: type-ahead nobody is to read. An LF or NUL
    // that ends an Enter among it is still passed over when it comes later.
    void Drop();

private:
    std::string Take(bool atEnd);

    std::string held_;
    bool afterCr_ = false;  // the last byte used was a CR
};

// The character that `cursorKeys` (for Up, Down, Left and Right, in that
// order) gives a cursor key, or the key itself; a door whose own keys stand
// for the directions asks for them so.
std::string CursorKeyAsCharacter(std::string key, std::string_view cursorKeys);

}  // namespace kit
