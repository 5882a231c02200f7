#pragma once
// The files a board hands the door and takes back: the drop file and the
// door's configuration file. They are taken only when they are plain files
// of a sensible size, so that a FIFO, a device or a huge file never stops
// the door; and a drop file goes back the way the board made it: through a
// symbolic link into the file it points to, with its owner, group and mode.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "kit/platform/os/files.h"

namespace kit {

// Larger than any drop or configuration file a board writes.
inline constexpr std::size_t kBoardFileMost = 1024 * 1024;

// Why a file that is not there was not read, and one that is there but
// would not open or read.
inline constexpr std::string_view kNotThere = "is not there";
inline constexpr std::string_view kNotReadable = "could not be read";

// The whole file, or nothing with `why` saying what is wrong with it, in
// words that follow its name: kNotThere, "is a FIFO, not a regular file"
// (a directory, a device, a socket the same), "is larger than 1 MB" (or
// than `most`, for the larger files some boards keep) or "could not be
// read". Nothing but a regular file is ever opened for reading, and the
// open does not wait. `resolved`, when given, receives the path the name
// was found at (as ResolvePath() gives it) once it is there.
std::optional<std::string> ReadBoardFile(std::string_view path, std::string& why,
                                         std::string* resolved = nullptr,
                                         std::size_t most = kBoardFileMost);

// Gives the file the bytes, whole: through a temporary file beside the file
// a link points to, renamed over it with the file's owner, group and mode;
// where that folder lets the door make no such file, the owner cannot be
// kept so, or the temporary file cannot be filled (a full disk), by
// rewriting the file in place. When neither could be done, the old bytes
// stay (a rewrite in place that fails puts them back) and the result says
// why the last try failed ("No space left on device").
Written GiveBackBoardFile(std::string_view path, std::string_view bytes);

}  // namespace kit
