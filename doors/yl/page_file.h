#pragma once
// The pager for the story and the log.

#include <string>

#include "kit/session/door.h"

namespace yl {

// Shows the text file 22 lines a page, asking at each full page whether to
// go on, stop or show the rest without asking. No question follows the last
// line; an empty file, or a link in the file's place, shows nothing.
void PageFile(kit::Door& door, const std::string& path);

}  // namespace yl
