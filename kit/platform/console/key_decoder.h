#pragma once
// Turns what a terminal sends for its keys into the local keys the kit
// reads: one character, or character 0 followed by the PC scan code of a
// function key, a cursor key or an Alt key. It knows the xterm and Linux
// console sequences, Alt as ESC before the key, and UTF-8 characters, which
// become their CP437 bytes.
//
// A lone ESC cannot be told from the start of a sequence until more bytes
// come or none do: the console waits a moment and then settles what is held.

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

class KeyDecoder {
public:
    // Takes bytes as the terminal sent them.
    void Feed(std::string_view bytes) { held_ += bytes; }

    // The next whole key; empty when the bytes held make none yet. Sequences
    // of keys the kit has no code for are dropped.
    std::string Next();

    // The key the held bytes make when no more are coming: a lone ESC is
    // ESC, ESC O is Alt-O, half a sequence or half a character is nothing.
    std::string Settle();

    // True while bytes are held, either keys not taken yet or the start of one.
    bool Holding() const { return !held_.empty(); }

private:
    std::string Take(bool atEnd);

    std::string held_;
};

}  // namespace kit
