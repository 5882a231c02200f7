#pragma once
// Showing a text or ANSI screen file line by line, with its own page count,
// abort keys and an optional graphics variant.

#include <string>

#include "kit/session/door.h"

namespace kit {

// `graphicsVariant` 1 tries the name with "G." appended in an ANSI call (and
// leaves that name in `name`); `paging` not 0 pauses every 24 file lines;
// `pauseAtEnd` 1 ends with the press-any-key pause.
void DisplayFile(Door& door, std::string& name, float graphicsVariant, float paging,
                 float pauseAtEnd);
// DisplayFile, answering whether the file was there to show (when it was
// not, the caller was told so).
bool DisplayFileShown(Door& door, std::string& name, float graphicsVariant, float paging,
                      float pauseAtEnd);

}  // namespace kit
