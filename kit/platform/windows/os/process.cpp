/*
 * Gives the Windows process id as an int.
 */
#include "kit/platform/os/process.h"

#include <windows.h>

namespace kit {

int ProcessId() {
    return static_cast<int>(::GetCurrentProcessId());
}

}  // namespace kit
