#pragma once
// The text a caller's screen shows of a door's bytes, near enough to find a
// prompt by its words: ANSI sequences are taken out, so that colour changes
// inside a prompt do not split it.

#include <string>
#include <string_view>

#include "tests/support/fd_stream.h"

namespace kit::testing {

class VisibleText {
public:
    explicit VisibleText(FdStream& stream) : stream_(stream) {}

    // Reads until the text has shown, and forgets everything up to it; false
    // on timeout or when the stream ends first.
    bool WaitFor(std::string_view text, milliseconds timeout = kE2eTimeout);

    // What has shown since the last text waited for.
    const std::string& Shown() const { return shown_; }

private:
    void Add(std::string_view bytes);

    FdStream& stream_;
    std::string shown_;
    enum class State { Text, Escape, Sequence } state_ = State::Text;
};

}  // namespace kit::testing
