#pragma once
// A file whose presence says "taken" and whose holder is known by a lock:
// an open-file-description lock on the file itself, held for as long as the
// descriptor stays open. A holder that was killed holds nothing any more,
// so the file it left is taken over instead of keeping everyone out.

#include <string>
#include <string_view>

#include "kit/platform/os/descriptor.h"

namespace kit {

class HeldFile {
public:
    enum class Claim { Held, HeldElsewhere, Failed };

    HeldFile() = default;

    // Makes the file with the text, or takes over one that nobody holds
    // (its text replaced), and holds it. Of two claims at the same moment
    // only one is Held. Something else than a regular file at the path (a
    // FIFO, a link) is Failed at once and left alone.
    Claim Take(std::string_view path, std::string_view text);
    // Why the last Take failed ("is a FIFO, not a regular file", "No space
    // left on device"); empty when nothing is known.
    const std::string& Why() const { return why_; }
    // Removes the file while still holding it, then lets it go; a file that
    // is no longer the one held (replaced by hand) is left alone.
    void Give();

    bool Holding() const { return static_cast<bool>(fd_); }

private:
    UniqueFd fd_;
    std::string path_;
    std::string why_;
};

}  // namespace kit
