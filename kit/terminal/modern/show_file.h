#pragma once
// Showing a text or ANSI screen file, for the modern interface.

#include <string_view>

#include "kit/session/door.h"

namespace kit {

struct ShowOptions {
    // The "More" pause after every 24 lines of the file.
    bool PauseEachPage = true;
    // The press-any-key pause after the file.
    bool PauseAtEnd = false;
    // An ANSI caller gets the file's graphics variant (NAMEG.) when there is one.
    bool GraphicsVariant = false;
};

// Shows the file with its codes and macros, paging and abort keys (a blank,
// Ctrl-K, Ctrl-X); false when it was not there to show, which the caller is
// told in the kit's words.
bool ShowFile(Door& door, std::string_view path, const ShowOptions& options = {});

}  // namespace kit
