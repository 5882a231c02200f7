#pragma once
// The caller's terminal, when standard input and output are the caller's
// line and a terminal (STDIO on a pty, as boards that run doors on a
// terminal of their own hand it over). It is held raw from the moment the
// board's choice of line is known to the very end of the program, past the
// closing of the line: no byte the caller sends is ever turned into a
// signal (Ctrl-C, Ctrl-\, Ctrl-Z) or echoed by the terminal while the door
// runs. When it is let go, the door first gives the caller's side about a
// second to take what the door wrote last (a board that stops reading the
// moment the door exits would get its last words cut; a pty tells the door
// nothing of what its other side has read), ended at once by a hang-up,
// then drops what the caller typed that the door did not read, and only
// then puts the mode it found back.

#include <cstdint>
#include <optional>

#include "kit/platform/os/raw_terminal_mode.h"

namespace kit {

class CallerTerminal {
public:
    CallerTerminal() = default;
    ~CallerTerminal() { PutBack(); }
    CallerTerminal(const CallerTerminal&) = delete;
    CallerTerminal& operator=(const CallerTerminal&) = delete;

    // Holds the terminal at `fd` raw; nothing when it is no terminal, or
    // when one is held already.
    void Take(int fd);
    bool Held() const { return raw_.has_value(); }
    // The door's output reached the terminal now.
    void Wrote();
    // The wait for the last output, the caller's typing dropped, the mode
    // found put back; nothing when no terminal is held.
    void PutBack();

private:
    int fd_ = -1;
    std::optional<RawTerminalMode> raw_;
    // The monotonic clock's millisecond of the last output; 0: none.
    std::int64_t wroteAtMs_ = 0;
};

}  // namespace kit
