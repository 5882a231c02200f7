// Files on Windows. Paths take either separator and any case, as Windows
// itself does, and are kept as the board wrote them; a name joined to a
// directory is joined with a slash, which Windows reads as a backslash.

#include "kit/platform/os/files.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "kit/platform/os/process.h"
#include "kit/platform/windows/os/win32_error.h"
#include "kit/platform/windows/os/win32_file.h"

namespace kit {
namespace {

// A temporary file of this node's beside `target`, made new; its name in `temp`.
UniqueFd NewTemporary(const std::string& target, std::string& temp) {
    static unsigned made = 0;
    for (int tries = 0; tries < 100; ++tries) {
        temp = target + "." + std::to_string(ProcessId()) + "-" + std::to_string(++made);
        UniqueFd fd = OpenFile(temp, FileAccess::ReadWrite, FileCreation::New);
        if (fd || errno != EEXIST) return fd;
    }
    return {};
}

}  // namespace

std::string SlashedPath(std::string_view configured) {
    return std::string(configured);
}

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path + std::string(name);
}

std::string ResolvePath(std::string_view configured) {
    // Names are found whatever their case; a DOS name with a trailing point
    // ("NEWSG.") is found without it, by Windows itself.
    return SlashedPath(configured);
}

std::string AbsolutePath(std::string_view configured) {
    return FullPath(ResolvePath(configured));
}

bool PathExists(std::string_view path) {
    return ::GetFileAttributesA(ResolvePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> ReadWholeFile(std::string_view path, Links links, std::string* why) {
    const OpenedFile file =
        OpenRegular(ResolvePath(path), FileAccess::Read, FileCreation::Existing, links);
    if (!file.Fd) {
        if (why != nullptr) *why = file.Why;
        return std::nullopt;
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        const std::ptrdiff_t n = ReadSome(file.Fd.Get(), buffer);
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
    const UniqueFd fd = OpenFile(ResolvePath(path), FileAccess::Read, FileCreation::Existing);
    char byte = 0;
    if (fd && ReadSome(fd.Get(), {&byte, 1}) >= 0) return {};
    return std::strerror(errno);
}

Written AppendWhole(std::string_view path, std::string_view bytes, Links links) {
    OpenedFile file =
        OpenRegular(ResolvePath(path), FileAccess::Append, FileCreation::OpenOrCreate, links);
    if (!file.Fd) return {file.Why};
    // A handle that may only append writes each block at the end in one
    // piece, whatever other nodes append at the same moment; a disk that is
    // full fails the write before any of it lands.
    DWORD put = 0;
    const bool whole = bytes.size() <= MAXDWORD &&
                       ::WriteFile(HandleOf(file.Fd.Get()), bytes.data(),
                                   static_cast<DWORD>(bytes.size()), &put, nullptr) != 0 &&
                       put == bytes.size();
    if (!whole) FailedWithLastError();
    const int error = errno;
    if (!file.Fd.Close()) return {ErrorText(errno)};
    if (!whole) return {ErrorText(error)};
    return {};
}

Written ReplaceWhole(std::string_view path, std::string_view bytes) {
    const std::string target = FullPath(ResolvePath(path));
    std::string temp;
    UniqueFd fd = NewTemporary(target, temp);
    if (!fd) return {ErrorText(errno)};
    bool ok = WriteAll(fd.Get(), bytes) && Flush(fd.Get());
    ok = fd.Close() && ok;
    // ReplaceFile gives the new file the old one's attributes and access
    // rights, as the Linux rename keeps the mode; a file not there yet
    // takes its name by a rename.
    if (ok && ::GetFileAttributesA(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
        ok = ::ReplaceFileA(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                            nullptr, nullptr) != 0;
    } else if (ok) {
        ok = ::MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (ok) return {};
    FailedWithLastError();
    const int why = errno;
    ::DeleteFileA(temp.c_str());
    return {ErrorText(why)};
}

bool CreateExclusive(std::string_view path, std::string_view bytes) {
    const std::string target = ResolvePath(path);
    UniqueFd fd = OpenFile(target, FileAccess::ReadWrite, FileCreation::New);
    if (!fd) return false;
    bool ok = WriteAll(fd.Get(), bytes);
    ok = fd.Close() && ok;
    // A file made but not filled (a full disk) is not left half made.
    if (!ok) ::DeleteFileA(target.c_str());
    return ok;
}

bool RemoveFile(std::string_view path) {
    return ::DeleteFileA(ResolvePath(path).c_str()) != 0 || FailedWithLastError();
}

LineReader::LineReader(std::string_view path, Links links) {
    OpenedFile file =
        OpenRegular(ResolvePath(path), FileAccess::Read, FileCreation::Existing, links);
    fd_ = std::move(file.Fd);
    why_ = std::move(file.Why);
}

}  // namespace kit
