#pragma once
// Files in directories that others can write (the doors' data directories,
// the working directory) are opened only when they are regular files: a
// FIFO, a device, a directory or a socket made in a file's place is refused
// at once, never waited on (the open does not block, and a FIFO with nobody
// at its other end would block it for ever), and a symbolic link is either
// followed or refused, never followed by surprise.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "kit/platform/os/descriptor.h"

struct stat;

namespace kit {

// Whether a path may end in a symbolic link. The doors' own data files (the
// boxes delivered, the logs, the story, the shared statistics) never are one:
// a link there was put by someone else, to have the door write or show
// another file, so such a file is opened with O_NOFOLLOW.
enum class Links { Follow, Refuse };

// What keeps a file of this kind from being taken as a regular file ("is a
// FIFO, not a regular file"), in words that follow its name; nullptr for a
// regular file.
const char* NotRegular(const struct stat& st);

struct OpenedFile {
    UniqueFd Fd;
    // Why it was not opened: what the file is ("is a FIFO, not a regular
    // file", "is a symbolic link, not a regular file"), or the system's
    // reason ("Permission denied"). Empty once open.
    std::string Why;
};

// Opens the file with the flags (O_RDONLY, O_WRONLY | O_APPEND | O_CREAT
// ...) when it is, or becomes, a regular file; errno stays as the failing
// call left it (EINVAL for a file of another kind).
OpenedFile OpenRegularFile(const std::string& path, int flags, Links links, unsigned mode = 0666);

// "<path> is a FIFO, not a regular file" or "<path>: No space left on
// device": a reason after the name it is about.
std::string WithReason(std::string_view path, std::string_view why);
// The same after a name in a message's brackets ("( path )"): ", it is a
// FIFO, not a regular file" or ": No space left on device"; empty for no
// reason.
std::string ReasonAfterName(std::string_view why);

// The system's words for an error number.
std::string ErrorText(int error);

}  // namespace kit
