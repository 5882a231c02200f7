// On Windows the doors write to the real disk only: a disk that stands in
// for it (the Linux tests' full disks) is not taken.

#include "kit/platform/os/disk_space.h"

namespace kit {

void UseDiskSpace(DiskSpace*) {}

}  // namespace kit
