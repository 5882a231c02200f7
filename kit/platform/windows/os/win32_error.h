#pragma once
// Windows's error codes in the C library's terms, so that a failure reads
// as it does on every system (strerror(errno): "No such file or directory",
// "Permission denied", "No space left on device").

namespace kit {

// The errno value closest to a Win32 error code (GetLastError()).
int ErrnoOf(unsigned long win32Error);

// errno set from GetLastError(); false, so that a failing call can end in
// `return FailedWithLastError();`.
bool FailedWithLastError();

}  // namespace kit
