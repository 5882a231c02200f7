#include "kit/platform/os/board_file.h"

#include <windows.h>

#include <cerrno>

#include "kit/platform/os/files.h"
#include "kit/platform/os/process.h"
#include "kit/platform/windows/os/win32_error.h"
#include "kit/platform/windows/os/win32_file.h"

namespace kit {
namespace {

std::string LargerThan(std::size_t most) {
    return "is larger than " + std::to_string(most / (1024 * 1024)) + " MB";
}

// What keeps a handle that is not a file's, or a file larger than `most`,
// from being read; empty when nothing does.
std::string Unreadable(int fd, std::size_t most) {
    switch (::GetFileType(HandleOf(fd))) {
        case FILE_TYPE_DISK:
            break;
        case FILE_TYPE_PIPE:
            return "is a FIFO, not a regular file";
        case FILE_TYPE_CHAR:
            return "is a device, not a regular file";
        default:
            return "is not a regular file";
    }
    if (static_cast<std::size_t>(SizeOf(fd)) > most) return LargerThan(most);
    return {};
}

// Reads until the end, but never more than one byte past `most`: a file
// that grows while it is read is still refused.
bool ReadAll(int fd, std::string& data, std::size_t most = kBoardFileMost) {
    char chunk[65536];
    for (;;) {
        const std::ptrdiff_t n = ReadSome(fd, chunk);
        if (n < 0) return false;
        if (n == 0) return true;
        data.append(chunk, static_cast<std::size_t>(n));
        if (data.size() > most) return false;
    }
}

// The file a link at the path leads to, in the form Windows gives it.
std::optional<std::string> FileBehindLinks(const std::string& path) {
    const UniqueFd fd = OpenFile(path, FileAccess::Read, FileCreation::Existing);
    if (!fd) return std::nullopt;
    char final[MAX_PATH * 4];
    const DWORD length =
        ::GetFinalPathNameByHandleA(HandleOf(fd.Get()), final, sizeof final, FILE_NAME_NORMALIZED);
    if (length == 0 || length >= sizeof final) return path;
    return std::string(final, length);
}

enum class Replaced { Done, NoTemporary, Failed };

// ReplaceFile gives the new file the old one's attributes and access rights,
// as the board made them.
Replaced ReplaceKeepingRights(const std::string& target, std::string_view bytes) {
    const std::string temp = target + "." + std::to_string(ProcessId()) + ".new";
    UniqueFd fd = OpenFile(temp, FileAccess::ReadWrite, FileCreation::New);
    if (!fd) return Replaced::NoTemporary;
    bool ok = WriteAll(fd.Get(), bytes) && Flush(fd.Get());
    ok = fd.Close() && ok;
    if (ok && ::ReplaceFileA(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                             nullptr, nullptr) != 0) {
        return Replaced::Done;
    }
    FailedWithLastError();
    const int why = errno;
    ::DeleteFileA(temp.c_str());
    errno = why;
    return Replaced::Failed;
}

// The new bytes go over the old ones before the file is cut to their
// length; a rewrite that fails puts the old bytes back.
bool RewriteInPlace(const std::string& target, std::string_view bytes) {
    UniqueFd fd = OpenFile(target, FileAccess::ReadWrite, FileCreation::Existing);
    std::string old;
    if (!fd || !Unreadable(fd.Get(), kBoardFileMost).empty() || !ReadAll(fd.Get(), old))
        return false;
    unsigned long error = 0;
    const auto length = [](std::string_view text) {
        return static_cast<std::int64_t>(text.size());
    };
    if (WriteAt(fd.Get(), 0, bytes, error) && CutTo(fd.Get(), length(bytes)) && Flush(fd.Get()))
        return fd.Close();
    const bool restored = WriteAt(fd.Get(), 0, old, error) && CutTo(fd.Get(), length(old));
    static_cast<void>(restored);
    return false;
}

}  // namespace

std::optional<std::string> ReadBoardFile(std::string_view path, std::string& why,
                                         std::string* resolved, std::size_t most) {
    const std::string name = ResolvePath(path);
    const DWORD attributes = ::GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        FailedWithLastError();
        why = errno == ENOENT ? kNotThere : kNotReadable;
        return std::nullopt;
    }
    if (resolved != nullptr) *resolved = name;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        why = "is a directory, not a regular file";
        return std::nullopt;
    }
    const UniqueFd fd = OpenFile(name, FileAccess::Read, FileCreation::Existing);
    if (!fd) {
        why = kNotReadable;
        return std::nullopt;
    }
    if (why = Unreadable(fd.Get(), most); !why.empty()) return std::nullopt;
    std::string data;
    if (!ReadAll(fd.Get(), data, most)) {
        why = data.size() > most ? LargerThan(most) : std::string(kNotReadable);
        return std::nullopt;
    }
    return data;
}

Written GiveBackBoardFile(std::string_view path, std::string_view bytes) {
    const std::optional<std::string> target = FileBehindLinks(ResolvePath(path));
    if (!target) return {ErrorText(errno)};
    const OpenedFile probe = OpenRegular(*target, FileAccess::Read, FileCreation::Existing);
    if (!probe.Fd) return {probe.Why};
    switch (ReplaceKeepingRights(*target, bytes)) {
        case Replaced::Done:
            return {};
        case Replaced::Failed:
            return {ErrorText(errno)};
        case Replaced::NoTemporary:
            if (RewriteInPlace(*target, bytes)) return {};
            return {ErrorText(errno)};
    }
    return {ErrorText(errno)};
}

}  // namespace kit
