#pragma once
// What /proc tells about a running process: the CPU time it used, how often
// it gave the processor up (each blocking wait it woke from is one voluntary
// switch) and its peak resident memory.

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace bench {

struct ProcessSample {
    // Time on the CPU in nanoseconds (/proc/<pid>/schedstat).
    std::int64_t CpuNs = 0;
    // utime + stime in clock ticks (/proc/<pid>/stat).
    std::int64_t CpuTicks = 0;
    std::int64_t VoluntarySwitches = 0;
    std::int64_t InvoluntarySwitches = 0;
    // VmHWM in kB.
    std::int64_t PeakRssKb = 0;
};

// Nothing once the process is gone.
std::optional<ProcessSample> SampleProcess(pid_t pid);

}  // namespace bench
