/*
 * Asks the system for the process id at each call, keeping no copy.
 */
#include "kit/platform/os/process.h"

#include <unistd.h>

namespace kit {

int ProcessId() {
    return static_cast<int>(::getpid());
}

}  // namespace kit
