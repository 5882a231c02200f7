#include "kit/platform/os/board_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "kit/platform/os/descriptor.h"
#include "kit/platform/os/disk_space.h"
#include "kit/platform/os/files.h"

namespace kit {
namespace {

// What the string grows by for a file that grew since it was looked at.
constexpr std::size_t kGrowth = 65536;

std::string LargerThan(std::size_t most) {
    return "is larger than " + std::to_string(most / (1024 * 1024)) + " MB";
}

// What keeps a file that is not a plain one, or one larger than `most`, from
// being read; empty when nothing does.
std::string Unreadable(const struct stat& st, std::size_t most) {
    if (const char* kind = NotRegular(st)) return kind;
    if (static_cast<std::size_t>(st.st_size) > most) return LargerThan(most);
    return {};
}

// Reads until the end, but never more than one byte past `most`: a file
// that grows while it is read is still refused. The bytes go straight into
// the string, which is given room for the size the file had (`expected`)
// and one byte more, and grows only for a file that grew.
bool ReadAll(int fd, std::size_t expected, std::string& data, std::size_t most = kBoardFileMost) {
    std::size_t got = data.size();
    data.resize(got + std::min(expected, most) + 1);
    for (;;) {
        if (got == data.size()) data.resize(std::min(got + kGrowth, most + 1));
        ssize_t n;
        do {
            n = ::read(fd, data.data() + got, data.size() - got);
        } while (n < 0 && errno == EINTR);
        if (n > 0) got += static_cast<std::size_t>(n);
        if (n <= 0 || got > most) {
            data.resize(got);
            return n == 0;
        }
    }
}

// The file the path names, links followed to the end.
// Each link read as it stands, a relative one from its own folder; the
// path is not made canonical on the way, so that a folder reached through a
// link of its own stays the one the board named.
std::optional<std::string> FileBehindLinks(std::string path) {
    // As many links as the system itself follows in one path.
    for (int links = 0; links < 40; ++links) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
        if (!S_ISLNK(st.st_mode)) return path;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
        if (length <= 0) return std::nullopt;
        const std::string next(target, static_cast<std::size_t>(length));
        const std::size_t slash = path.rfind('/');
        path = next.front() == '/' || slash == std::string::npos ? next
                                                                 : path.substr(0, slash + 1) + next;
    }
    errno = ELOOP;
    return std::nullopt;
}

// Through a temporary file beside the target that takes its owner, group
// and mode, renamed over it; false with errno set when that could not be
// done, and nothing of the target touched.
bool ReplaceKeepingOwner(const std::string& target, const struct stat& old,
                         std::string_view bytes) {
    std::string temp = target + ".XXXXXX";
    UniqueFd fd(::mkstemp(temp.data()));
    if (!fd) return false;
    // The owner first: a change of owner clears the set-id bits of the mode.
    bool ok = ::fchown(fd.Get(), old.st_uid, old.st_gid) == 0 &&
              ::fchmod(fd.Get(), old.st_mode & 07777) == 0 &&
              ReserveRoom(fd.Get(), static_cast<std::int64_t>(bytes.size())) &&
              WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0;
    ok = fd.Close() && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) == 0) return true;
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return false;
}

// The new bytes go over the old ones before the file is cut to their
// length, with room for any more made first, so a full disk fails before a
// byte changes; a rewrite that fails all the same puts the old bytes back.
// False with errno set.
bool RewriteInPlace(const std::string& target, std::string_view bytes) {
    UniqueFd fd(::open(target.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.Get(), &st) != 0) return false;
    if (!Unreadable(st, kBoardFileMost).empty()) {
        errno = EINVAL;
        return false;
    }
    std::string old;
    if (!ReadAll(fd.Get(), static_cast<std::size_t>(st.st_size), old)) return false;
    if (!ReserveRoom(fd.Get(), static_cast<std::int64_t>(bytes.size()))) return false;
    if (WriteAllAt(fd.Get(), bytes, 0) &&
        ::ftruncate(fd.Get(), static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd.Get()) == 0) {
        return fd.Close();
    }
    // The old bytes back; the give-back has failed either way.
    const int error = errno;
    const bool restored =
        WriteAllAt(fd.Get(), old, 0) && ::ftruncate(fd.Get(), static_cast<off_t>(old.size())) == 0;
    static_cast<void>(restored);
    errno = error;
    return false;
}

}  // namespace

std::optional<std::string> ReadBoardFile(std::string_view path, std::string& why,
                                         std::string* resolved, std::size_t most) {
    // A file there as written needs no search for its name.
    std::string name = SlashedPath(path);
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) {
        name = ResolvePath(path);
        if (::stat(name.c_str(), &st) != 0) {
            why = errno == ENOENT || errno == ENOTDIR ? kNotThere : kNotReadable;
            return std::nullopt;
        }
    }
    if (resolved != nullptr) *resolved = name;
    if (why = Unreadable(st, most); !why.empty()) return std::nullopt;
    // The name may have been swapped for something else since the look;
    // the open never waits, and what it opened is looked at again.
    const UniqueFd fd(::open(name.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!fd || ::fstat(fd.Get(), &st) != 0) {
        why = kNotReadable;
        return std::nullopt;
    }
    if (why = Unreadable(st, most); !why.empty()) return std::nullopt;
    std::string data;
    if (!ReadAll(fd.Get(), static_cast<std::size_t>(st.st_size), data, most)) {
        why = data.size() > most ? LargerThan(most) : std::string(kNotReadable);
        return std::nullopt;
    }
    return data;
}

Written GiveBackBoardFile(std::string_view path, std::string_view bytes) {
    const std::optional<std::string> target = FileBehindLinks(ResolvePath(path));
    struct stat old {};
    if (!target || ::stat(target->c_str(), &old) != 0) return {ErrorText(errno)};
    if (const char* kind = NotRegular(old)) return {kind};
    // Where the folder takes no temporary file, or the disk fills before one
    // is written, the file itself still has room for about as many bytes.
    if (ReplaceKeepingOwner(*target, old, bytes) || RewriteInPlace(*target, bytes)) return {};
    return {ErrorText(errno)};
}

}  // namespace kit
