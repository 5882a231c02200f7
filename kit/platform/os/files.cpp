#include "kit/platform/os/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "kit/platform/os/descriptor.h"
#include "kit/platform/os/disk_space.h"

namespace kit {
namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `directory` whose name equals `name` ignoring case, if any.
std::optional<std::string> MatchIgnoringCase(const std::string& directory,
                                             const std::string& name) {
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return std::nullopt;
    std::optional<std::string> found;
    while (dirent* entry = ::readdir(dir)) {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// The usual miss: a name not there as written in a directory that is.
// Only that directory is looked through, not every component on the way;
// nothing when the path is not of that plain form.
std::optional<std::string> MatchInPlainDirectory(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == ".." || path.find("//") != std::string::npos)
        return std::nullopt;
    const std::string before = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string directory = ".";
    if (slash == 0) directory = "/";
    if (slash != std::string::npos && slash > 0) directory = path.substr(0, slash);
    if (!before.empty() && !Exists(directory)) return std::nullopt;
    return before + MatchIgnoringCase(directory, name).value_or(name);
}

}  // namespace

std::string SlashedPath(std::string_view configured) {
    std::string path(configured);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path = SlashedPath(directory);
    if (!path.empty() && path.back() != '/') path += '/';
    return path + std::string(name);
}

std::string ResolvePath(std::string_view configured) {
    std::string path = SlashedPath(configured);
    if (path.empty() || Exists(path)) return path;
    // A DOS name with a trailing point has no extension: "NEWSG." is NEWSG.
    if (path.size() > 1 && path.back() == '.' && path[path.size() - 2] != '.' &&
        path[path.size() - 2] != '/') {
        const std::string plain = ResolvePath(std::string_view(path).substr(0, path.size() - 1));
        if (Exists(plain)) return plain;
    }

    if (std::optional<std::string> plain = MatchInPlainDirectory(path)) return *plain;

    // Walk the components, matching each that does not exist as written.
    std::string resolved = path[0] == '/' ? "/" : "";
    std::size_t start = path[0] == '/' ? 1 : 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string name = path.substr(start, end - start);
        if (!name.empty()) {
            std::string candidate = resolved + name;
            if (!Exists(candidate) && name != "." && name != "..") {
                const std::string directory = resolved.empty() ? "." : resolved;
                if (auto match = MatchIgnoringCase(directory, name)) candidate = resolved + *match;
            }
            resolved = candidate;
            if (end < path.size()) resolved += '/';
        }
        start = end + 1;
    }
    return resolved;
}

std::string AbsolutePath(std::string_view configured) {
    const std::string path = ResolvePath(configured);
    if (path.starts_with('/')) return path;
    char here[4096];
    if (::getcwd(here, sizeof here) == nullptr) return path;
    return JoinPath(here, path.starts_with("./") ? path.substr(2) : path);
}

bool PathExists(std::string_view path) {
    return Exists(ResolvePath(path));
}

std::optional<std::string> ReadWholeFile(std::string_view path, Links links, std::string* why) {
    const OpenedFile file = OpenRegularFile(ResolvePath(path), O_RDONLY, links);
    if (!file.Fd) {
        if (why != nullptr) *why = file.Why;
        return std::nullopt;
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (why != nullptr) *why = ErrorText(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

std::string WhyUnreadable(std::string_view path) {
    const UniqueFd fd(::open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC));
    char byte = 0;
    if (fd && ::read(fd.Get(), &byte, 1) >= 0) return {};
    return std::strerror(errno);
}

Written AppendWhole(std::string_view path, std::string_view bytes, Links links) {
    OpenedFile file = OpenRegularFile(ResolvePath(path), O_WRONLY | O_APPEND | O_CREAT, links);
    if (!file.Fd) return {file.Why};
    const int fd = file.Fd.Get();
    // Room first: a full disk then fails here with nothing written.
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0 || !ReserveRoom(fd, size + static_cast<off_t>(bytes.size())))
        return {ErrorText(errno)};
    // One write() keeps the block together against other appenders; a short
    // write (a disk that filled all the same) is cut back off so no half
    // block stays behind.
    std::ptrdiff_t n;
    do {
        n = WriteToFile(fd, bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    const int error = n < 0 ? errno : ENOSPC;
    const bool whole = n == static_cast<std::ptrdiff_t>(bytes.size());
    if (!whole && n > 0) {
        // The short block cut off, while nobody has appended after it:
        // appending left the offset at its end. The append has failed
        // either way.
        const off_t end = ::lseek(fd, 0, SEEK_CUR);
        struct stat after {};
        const bool cut = end >= n && ::fstat(fd, &after) == 0 && after.st_size == end &&
                         ::ftruncate(fd, end - n) == 0;
        static_cast<void>(cut);
    }
    if (!file.Fd.Close()) return {ErrorText(errno)};
    if (!whole) return {ErrorText(error)};
    return {};
}

Written ReplaceWhole(std::string_view path, std::string_view bytes) {
    const std::string target = ResolvePath(path);
    std::string temp = target + ".XXXXXX";
    UniqueFd fd(::mkstemp(temp.data()));
    if (!fd) return {ErrorText(errno)};
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd.Get(), mode) == 0 &&
              ReserveRoom(fd.Get(), static_cast<std::int64_t>(bytes.size())) &&
              WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0;
    ok = fd.Close() && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) == 0) return {};
    const int error = errno;
    ::unlink(temp.c_str());
    return {ErrorText(error)};
}

bool CreateExclusive(std::string_view path, std::string_view bytes) {
    const std::string target = ResolvePath(path);
    UniqueFd fd(::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd) return false;
    bool ok =
        ReserveRoom(fd.Get(), static_cast<std::int64_t>(bytes.size())) && WriteAll(fd.Get(), bytes);
    ok = fd.Close() && ok;
    // A file made but not filled (a full disk) is not left half made.
    if (!ok) ::unlink(target.c_str());
    return ok;
}

bool RemoveFile(std::string_view path) {
    return ::unlink(ResolvePath(path).c_str()) == 0;
}

LineReader::LineReader(std::string_view path, Links links) {
    OpenedFile file = OpenRegularFile(ResolvePath(path), O_RDONLY, links);
    fd_ = std::move(file.Fd);
    why_ = std::move(file.Why);
}

}  // namespace kit
