#pragma once
// Files for the kit and the doors: configured DOS-style paths resolved to
// real ones, whole-file reads, appends that land in one write,
// and replacements that readers see whole or not at all.

#include <optional>
#include <string>
#include <string_view>

#include "kit/platform/os/descriptor.h"
#include "kit/platform/os/regular_file.h"

namespace kit {

// What became of a write: done, or why not, as OpenedFile::Why says it
// ("is a FIFO, not a regular file", "No space left on device").
struct Written {
    std::string Why;
    explicit operator bool() const { return Why.empty(); }
};

// The file `name` in `directory`, joined by a slash, as paths are shown and
// logged; on Linux the directory's backslashes are written as slashes too
// (Windows reads either as it stands). A directory that already ends in a
// separator gets no second; an empty directory is the working directory
// (never the file system's root).
std::string JoinPath(std::string_view directory, std::string_view name);

// The configured path with its backslashes turned to slashes on Linux, as
// written on Windows: what ResolvePath() answers for a path that exists as
// written.
std::string SlashedPath(std::string_view configured);

// Turns a configured path into one the system opens. On Linux backslashes
// become slashes, and where a component does not exist as written, a
// case-insensitive match in its directory is used; a path that matches
// nothing comes back with its slashes turned and its case as written.
// Windows finds names whatever their case and separators.
std::string ResolvePath(std::string_view configured);

// The resolved path from the root of the file system, for telling a sysop
// where a file was looked for: a relative one joined to the working
// directory (as it stands when it cannot be told).
std::string AbsolutePath(std::string_view configured);

// True when something (a file or a directory) answers to the resolved path.
bool PathExists(std::string_view path);

// The whole file, or nothing when it cannot be read or is no regular file
// (see OpenRegularFile), with the reason in `why` when given and errno set.
std::optional<std::string> ReadWholeFile(std::string_view path, Links links = Links::Follow,
                                         std::string* why = nullptr);
// Why the file cannot be read, in the system's words ("Permission
// denied"); empty when it can.
std::string WhyUnreadable(std::string_view path);

// Appends the bytes in one write() on an O_APPEND descriptor, creating the
// file when missing; two nodes appending at once never interleave. Room for
// them is made first, and a write cut short is cut back off, so the file
// gets all of them or none. Fails for a file that is not a regular one, and
// a link at the path that `links` refuses.
Written AppendWhole(std::string_view path, std::string_view bytes, Links links = Links::Follow);

// Replaces the file with the bytes through a temporary file in the same
// directory, written and synced, and a rename; on any error the old file
// stays untouched.
Written ReplaceWhole(std::string_view path, std::string_view bytes);

// Creates the file with the bytes only when it does not exist yet
// (O_CREAT|O_EXCL). False when it existed or could not be made; one made
// but not filled (a full disk) is removed again.
bool CreateExclusive(std::string_view path, std::string_view bytes);

bool RemoveFile(std::string_view path);

}  // namespace kit

namespace kit {

// Reads a file line by line without holding all of it: a line ends at LF, a
// CR before the LF is not part of it, a last line without a line end still
// counts, and a CP437 end-of-file character (26) ends the file. A file that
// is no regular one, or a link at the path that `links` refuses, leaves the
// reader closed, with the reason in Why().
class LineReader {
public:
    explicit LineReader(std::string_view path, Links links = Links::Follow);

    bool IsOpen() const { return static_cast<bool>(fd_); }
    const std::string& Why() const { return why_; }
    // The next line into `line`; false at the end of the file.
    bool Next(std::string& line);
    // The next line without taking it, valid until the reader is used
    // again; false at the end of the file.
    bool Peek(std::string_view& line);
    // Takes lines and appends each to `out` with CR LF for its end, as many
    // as are shown in one go: the next line always, then more while fewer
    // than `mostLines` are taken, `out` stays within `mostBytes` and the
    // line holds no `refused`. How many were taken; 0 at the end.
    int AppendLines(std::string& out, std::size_t mostBytes, int mostLines, char refused);

private:
    bool Fill();
    // Where the line from `start_` ends, its LF or the buffer's end once the
    // file has ended; npos once nothing is left.
    std::size_t LineEnd();
    // The line from `start_` to that end, without the CR before its LF.
    std::string_view LineTo(std::size_t end) const;
    UniqueFd fd_;
    std::string why_;
    std::string buffer_;
    std::size_t start_ = 0;
    bool ended_ = false;
};

}  // namespace kit
