/*
 * Maps Win32 error codes to errno values, both for message texts and for callers that branch on
 * errno.
 */
#include "kit/platform/windows/os/win32_error.h"

#include <windows.h>

#include <cerrno>

namespace kit {

// Several codes share one value, so callers test the kind of failure: EEXIST makes NewTemporary
// try another name, and EACCES makes HeldFile::Take try again.
int ErrnoOf(unsigned long win32Error) {
    switch (win32Error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
        case ERROR_DELETE_PENDING:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return EPIPE;
        // A code without a counterpart above reads as a general input/output error.
        default:
            return EIO;
    }
}

// Must come straight after the failing call, since another Win32 call in between may replace the
// last error.
bool FailedWithLastError() {
    errno = ErrnoOf(::GetLastError());
    return false;
}

}  // namespace kit
