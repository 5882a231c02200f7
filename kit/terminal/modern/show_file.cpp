/*
 * Hands the path and the options, turned into 1 or 0 flags, to DisplayFileShown and returns its
 * answer unchanged.
 */
#include "kit/terminal/modern/show_file.h"

#include <string>

#include "kit/terminal/display_file.h"

namespace kit {

bool ShowFile(Door& door, std::string_view path, const ShowOptions& options) {
    std::string name(path);
    return DisplayFileShown(door, name, options.GraphicsVariant ? 1 : 0,
                            options.PauseEachPage ? 1 : 0, options.PauseAtEnd ? 1 : 0);
}

}  // namespace kit
