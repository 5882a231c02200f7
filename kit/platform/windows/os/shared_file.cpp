/*
 * Carries out shared-file operations on one open descriptor, turning offset and length into the
 * half-open ranges of the lock table. Read and Write first look for another handle's lock, then do
 * the transfer at an explicit offset. A lock conflict comes back as Denied, other errors as
 * Failed.
 */
#include "kit/platform/os/shared_file.h"

#include <windows.h>

#include <cerrno>

#include "kit/platform/os/files.h"
#include "kit/platform/windows/os/lock_table.h"
#include "kit/platform/windows/os/win32_error.h"
#include "kit/platform/windows/os/win32_file.h"

namespace kit {
namespace {

// Zero length means everything from the offset on; Lock and Unlock share this rule, so a lock
// taken with length 0 is let go with length 0.
std::int64_t EndOf(std::int64_t offset, std::int64_t length) {
    return length == 0 ? kToEndOfFile : offset + length;
}

// A read or write of bytes another node locks is refused: that is the
// sharing error the doors retry.
FileResult Refused(unsigned long error) {
    // Denied leaves errno as it was; only Failed comes with a fresh errno.
    if (error == ERROR_LOCK_VIOLATION) return FileResult::Denied;
    errno = ErrnoOf(error);
    return FileResult::Failed;
}

}  // namespace

std::optional<SharedFile> SharedFile::Open(std::string_view path, std::string* why) {
    OpenedFile file = OpenRegular(ResolvePath(path), FileAccess::ReadWrite,
                                  FileCreation::OpenOrCreate, Links::Refuse);
    if (!file.Fd) {
        if (why != nullptr) *why = file.Why;
        return std::nullopt;
    }
    return SharedFile(file.Fd.Release());
}

bool SharedFile::StillAt(std::string_view path) const {
    const std::optional<FileIdentity> open = IdentityOf(fd_.Get());
    // Without the test of `open`, two failed lookups would be two empty optionals, which compare
    // equal.
    return open && open == IdentityAt(ResolvePath(path));
}

std::int64_t SharedFile::Length() const {
    return SizeOf(fd_.Get());
}

FileResult SharedFile::Lock(std::int64_t offset, std::int64_t length, bool wait) {
    unsigned long error = 0;
    if (LockBytes(fd_.Get(), offset, EndOf(offset, length), wait, error)) return FileResult::Ok;
    return Refused(error);
}

FileResult SharedFile::Unlock(std::int64_t offset, std::int64_t length) {
    return UnlockBytes(fd_.Get(), offset, EndOf(offset, length)) ? FileResult::Ok
                                                                 : FileResult::Failed;
}

bool SharedFile::LockedByOther(std::int64_t offset, std::int64_t length, bool) const {
    // Here zero length is an empty range, not one to the end of the file, so reading or writing
    // nothing is never denied.
    return length > 0 && LockedByOthers(fd_.Get(), offset, offset + length);
}

FileResult SharedFile::Read(std::int64_t offset, std::size_t length, std::string& bytes) {
    // Asked first because Wine would let the read through; a lock taken after this look can still
    // surface as an error from ReadAt.
    if (LockedByOther(offset, static_cast<std::int64_t>(length), false)) return FileResult::Denied;
    bytes.assign(length, '\0');
    std::size_t got = 0;
    // Reads on until the length is met or the file ends. From a 10-byte file, 8 bytes at offset 6
    // give 4, then 0, and `bytes` is cut to 4 with the result still Ok.
    while (got < length) {
        unsigned long error = 0;
        const std::int64_t n = ReadAt(fd_.Get(), offset + static_cast<std::int64_t>(got),
                                      std::span(bytes).subspan(got), error);
        if (n < 0) return Refused(error);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return FileResult::Ok;
}

FileResult SharedFile::Write(std::int64_t offset, std::string_view bytes) {
    if (LockedByOther(offset, static_cast<std::int64_t>(bytes.size()), true))
        return FileResult::Denied;
    unsigned long error = 0;
    return WriteAt(fd_.Get(), offset, bytes, error) ? FileResult::Ok : Refused(error);
}

FileResult SharedFile::Sync() {
    return Flush(fd_.Get()) ? FileResult::Ok : FileResult::Failed;
}

FileResult SharedFile::Truncate(std::int64_t length) {
    return CutTo(fd_.Get(), length) ? FileResult::Ok : FileResult::Failed;
}

}  // namespace kit
