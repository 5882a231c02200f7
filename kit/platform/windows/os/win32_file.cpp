/*
 * Opens files through CreateFileA and works on them by descriptor, fetching the Windows handle
 * again for each operation. OpenFile makes the handle and passes it to a C library descriptor;
 * OpenRegular adds checks before and after it that turn away directories, pipes and devices. Reads
 * and writes here name their own offset, so they do not depend on a file position. ReadAt and
 * WriteAt hand back the raw Win32 error, while the opening functions, CutTo and Flush set errno.
 */
#include "kit/platform/windows/os/win32_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "kit/platform/windows/os/win32_error.h"

namespace kit {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

DWORD DesiredAccess(FileAccess access) {
    switch (access) {
        case FileAccess::Read:
            return GENERIC_READ;
        case FileAccess::ReadWrite:
            return GENERIC_READ | GENERIC_WRITE;
        case FileAccess::Append:
            // GENERIC_WRITE would include FILE_WRITE_DATA, and writes would then follow the file
            // position; with the append right alone Windows puts them at the end.
            return FILE_APPEND_DATA | SYNCHRONIZE;
    }
    return GENERIC_READ;
}

DWORD Disposition(FileCreation creation) {
    switch (creation) {
        case FileCreation::Existing:
            return OPEN_EXISTING;
        case FileCreation::OpenOrCreate:
            return OPEN_ALWAYS;
        case FileCreation::New:
            return CREATE_NEW;
    }
    return OPEN_EXISTING;
}

// _O_BINARY keeps the C library from translating line ends or stopping at a Ctrl-Z.
int CrtFlags(FileAccess access) {
    switch (access) {
        case FileAccess::Read:
            return _O_RDONLY | _O_BINARY;
        case FileAccess::Append:
            return _O_WRONLY | _O_APPEND | _O_BINARY;
        default:
            return _O_RDWR | _O_BINARY;
    }
}

// Any reparse point counts, so junctions are refused along with symbolic links. The handle must
// have been opened with FILE_FLAG_OPEN_REPARSE_POINT, or the attributes would be those of the
// link's target.
bool IsLink(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(handle, &info) != 0 &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

OVERLAPPED At(std::int64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    return at;
}

// The file index is unique only within a volume, so the serial number goes with it. The index
// comes in halves: high 1 and low 5 make 0x100000005.
std::optional<FileIdentity> IdentityOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(handle, &info) == 0) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

}  // namespace

UniqueFd OpenFile(const std::string& path, FileAccess access, FileCreation creation, Links links) {
    SECURITY_ATTRIBUTES notInherited{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
    // With links refused, the link itself is opened instead of its target, and the check below
    // looks at that handle, not at a name that could change in between.
    const DWORD flags =
        FILE_ATTRIBUTE_NORMAL | (links == Links::Refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    const HANDLE handle = ::CreateFileA(path.c_str(), DesiredAccess(access), kShareAll,
                                        &notInherited, Disposition(creation), flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        FailedWithLastError();
        return {};
    }
    if (links == Links::Refuse && IsLink(handle)) {
        ::CloseHandle(handle);
        errno = ELOOP;
        return {};
    }
    // From here the descriptor owns the handle and closing it closes both; if this fails the
    // handle is still ours to close.
    const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), CrtFlags(access));
    if (fd < 0) {
        ::CloseHandle(handle);
        errno = EMFILE;
    }
    return UniqueFd(fd);
}

OpenedFile OpenRegular(const std::string& path, FileAccess access, FileCreation creation,
                       Links links) {
    OpenedFile file;
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so a missing file must be
    // ruled out first. Directories are caught here because CreateFileA would fail on them with
    // access denied, which reads as "Permission denied".
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        file.Why = "is a directory, not a regular file";
        errno = EISDIR;
        return file;
    }
    file.Fd = OpenFile(path, access, creation, links);
    if (!file.Fd) {
        file.Why = errno == ELOOP ? "is a symbolic link, not a regular file" : ErrorText(errno);
        return file;
    }
    // A name can open without being a file on disk: NUL, for one, opens as a character device.
    switch (::GetFileType(HandleOf(file.Fd.Get()))) {
        case FILE_TYPE_DISK:
            return file;
        case FILE_TYPE_PIPE:
            file.Why = "is a FIFO, not a regular file";
            break;
        case FILE_TYPE_CHAR:
            file.Why = "is a device, not a regular file";
            break;
        default:
            file.Why = "is not a regular file";
            break;
    }
    // Closed before errno is set, so that closing cannot overwrite the reason.
    file.Fd.Reset();
    errno = EINVAL;
    return file;
}

std::string FullPath(const std::string& path) {
    char full[MAX_PATH * 4];
    const DWORD length = ::GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // When the buffer is too small the call returns the size it needs, which is not below sizeof
    // full; then, as on failure, the path comes back as given.
    return length > 0 && length < sizeof full ? std::string(full, length) : path;
}

void* HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

std::optional<FileIdentity> IdentityOf(int fd) {
    return IdentityOfHandle(HandleOf(fd));
}

// FILE_FLAG_BACKUP_SEMANTICS lets a directory be opened as well, so whatever now bears the name
// can be compared.
std::optional<FileIdentity> IdentityAt(const std::string& path) {
    // No access asked: a file another node holds answers all the same.
    const HANDLE handle =
        ::CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::optional<FileIdentity> identity = IdentityOfHandle(handle);
    ::CloseHandle(handle);
    return identity;
}

std::int64_t SizeOf(int fd) {
    LARGE_INTEGER size{};
    // A size that cannot be had reads as 0, the same as an empty file.
    return ::GetFileSizeEx(HandleOf(fd), &size) != 0 ? size.QuadPart : 0;
}

std::int64_t ReadAt(int fd, std::int64_t offset, std::span<char> into, unsigned long& error) {
    OVERLAPPED at = At(offset);
    DWORD got = 0;
    // One call reads at most MAXDWORD bytes, so a short count is not yet the end of the file; only
    // 0 is, for a request that is not empty.
    const auto size = static_cast<DWORD>(std::min<std::size_t>(into.size(), MAXDWORD));
    if (::ReadFile(HandleOf(fd), into.data(), size, &got, &at) != 0) return got;
    error = ::GetLastError();
    // Reading from the end of the file on is reading nothing.
    return error == ERROR_HANDLE_EOF ? 0 : -1;
}

bool WriteAt(int fd, std::int64_t offset, std::string_view bytes, unsigned long& error) {
    OVERLAPPED at = At(offset);
    DWORD put = 0;
    // Refused, not split, to keep the write a single call; the cast below would turn a size of
    // 2^32 into 0.
    if (bytes.size() > MAXDWORD) {
        error = ERROR_INVALID_PARAMETER;
        return false;
    }
    if (::WriteFile(HandleOf(fd), bytes.data(), static_cast<DWORD>(bytes.size()), &put, &at) != 0 &&
        put == bytes.size()) {
        return true;
    }
    error = ::GetLastError();
    return false;
}

// Sets the end by handle without moving the file position; a length past the present end makes the
// file longer.
bool CutTo(int fd, std::int64_t length) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = length;
    return ::SetFileInformationByHandle(HandleOf(fd), FileEndOfFileInfo, &end, sizeof end) != 0 ||
           FailedWithLastError();
}

bool Flush(int fd) {
    return ::FlushFileBuffers(HandleOf(fd)) != 0 || FailedWithLastError();
}

}  // namespace kit
