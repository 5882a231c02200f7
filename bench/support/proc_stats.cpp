#include "bench/support/proc_stats.h"

#include <fstream>
#include <sstream>
#include <string>

namespace bench {
namespace {

std::optional<std::string> ProcFile(pid_t pid, const char* name) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/" + name);
    if (!file) return std::nullopt;
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The number of the line "field:" in /proc/<pid>/status, 0 when absent.
// Never the first line, so each is found by the line end before it (and
// "voluntary_ctxt_switches" is not taken inside "nonvoluntary_...").
std::int64_t StatusField(const std::string& status, const std::string& field) {
    const std::string key = "\n" + field + ":";
    const std::size_t at = status.find(key);
    if (at == std::string::npos) return 0;
    return std::stoll(status.substr(at + key.size()));
}

// utime and stime are fields 14 and 15, counted after the command name,
// which may hold blanks but ends at the last ')'.
std::int64_t CpuTicksOf(const std::string& stat) {
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    std::int64_t ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14) ticks += std::stoll(field);
    }
    return ticks;
}

}  // namespace

std::optional<ProcessSample> SampleProcess(pid_t pid) {
    const auto schedstat = ProcFile(pid, "schedstat");
    const auto stat = ProcFile(pid, "stat");
    const auto status = ProcFile(pid, "status");
    if (!schedstat || !stat || !status || schedstat->empty() || stat->empty()) return std::nullopt;
    ProcessSample sample;
    sample.CpuNs = std::stoll(*schedstat);
    sample.CpuTicks = CpuTicksOf(*stat);
    sample.VoluntarySwitches = StatusField(*status, "voluntary_ctxt_switches");
    sample.InvoluntarySwitches = StatusField(*status, "nonvoluntary_ctxt_switches");
    sample.PeakRssKb = StatusField(*status, "VmHWM");
    return sample;
}

}  // namespace bench
