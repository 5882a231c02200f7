/*
 * Judges a directory by its resolved path: first its own type and mode, then the owner and mode of
 * each directory above it up to the root. The first check that fails ends the walk and puts its
 * reason in `why`; when all pass, `why` is left as it was and the owner is returned.
 */
#include "kit/platform/console/console_directory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kit {
namespace {

constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;

std::string Uid(uid_t uid) {
    return "uid " + std::to_string(uid);
}

}  // namespace

std::optional<uid_t> PrivateDirectoryOwner(const std::string& directory, std::string& why) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(directory.c_str(), nullptr),
                                                           &std::free);
    struct stat status {};
    if (!real || ::stat(real.get(), &status) != 0) {
        why = directory + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISDIR(status.st_mode)) {
        why = directory + " is not a directory";
        return std::nullopt;
    }
    if ((status.st_mode & kOthersWrite) != 0) {
        why = "other users may write to " + directory;
        return std::nullopt;
    }
    // Copied now, since the walk below reuses `status` for the parents.
    const uid_t owner = status.st_uid;

    // Cutting names off the end finds the true parents because realpath left no links or dots:
    // /run/door/a is checked at /run/door, /run and /.
    std::string above = real.get();
    while (above.size() > 1) {
        above.erase(above.find_last_of('/'));
        if (above.empty()) above = "/";
        if (::stat(above.c_str(), &status) != 0) {
            why = above + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (status.st_uid != 0 && status.st_uid != owner) {
            why = above + ", above " + directory + ", belongs to " + Uid(status.st_uid) +
                  ", neither root nor the owner";
            return std::nullopt;
        }
        if ((status.st_mode & kOthersWrite) != 0 && (status.st_mode & S_ISVTX) == 0) {
            why = "other users may write to " + above + ", above " + directory;
            return std::nullopt;
        }
    }
    return owner;
}

}  // namespace kit
