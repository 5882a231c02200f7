/*
 * Strips escape sequences from a stream as it arrives and searches what remains for a prompt. Text
 * piles up across reads, so a prompt split between two of them is still found.
 */
#include "tests/support/visible_text.h"

#include "tests/support/deadline.h"

namespace kit::testing {

bool VisibleText::WaitFor(std::string_view text, milliseconds timeout) {
    const Deadline deadline(timeout);
    for (;;) {
        const std::size_t at = shown_.find(text);
        if (at != std::string::npos) {
            // Erases the match as well, so waiting twice for the same words needs them to show
            // twice.
            shown_.erase(0, at + text.size());
            return true;
        }
        const std::string bytes = stream_.Read(deadline.Remaining());
        if (bytes.empty()) return false;
        Add(bytes);
    }
}

// state_ outlives the call, so a sequence cut off by the end of one read continues in the next.
// For ESC[1;31m, '[' enters Sequence, "1;31" lies below 0x40 and is dropped, and 'm' returns to
// Text.
void VisibleText::Add(std::string_view bytes) {
    for (const char c : bytes) {
        switch (state_) {
            case State::Text:
                if (c == '\x1b') {
                    state_ = State::Escape;
                } else {
                    shown_ += c;
                }
                break;
            case State::Escape:
                state_ = c == '[' ? State::Sequence : State::Text;
                break;
            case State::Sequence:
                // Parameters and intermediates up to the final byte.
                if (c >= 0x40 && c <= 0x7E) state_ = State::Text;
                break;
        }
    }
}

}  // namespace kit::testing
