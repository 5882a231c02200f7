// idle: kv, ft and yl waiting at their menus for 10 s, on STDIO and on a
// socket, all at once: the CPU time they use and how often they wake, from
// /proc. Without input the only due timer is the status line's minute: its
// limit is one wake-up at each minute change in the window, none else.

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_board.h"
#include "bench/support/proc_stats.h"
#include "bench/support/report.h"

namespace bench {
namespace {

constexpr auto kIdle = std::chrono::seconds(10);

struct Waiter {
    std::string Door;
    LineKind Kind;
    std::unique_ptr<SampleBoard> Board;
    std::unique_ptr<CallerLine> Call;
    ProcessSample Before;
};

std::string Config(const std::string& door) {
    return door + "/" + door + ".cfg";
}

// Minute changes between two instants of the wall clock: each may wake a door once.
long MinuteChanges(std::time_t from, std::time_t to) {
    return to / 60 - from / 60;
}

}  // namespace
}  // namespace bench

int main() {
    using namespace bench;
    Report report("idle", "kv, ft and yl at their menus for 10 s, on STDIO and on a socket");

    std::vector<Waiter> waiters;
    for (const char* door : {"kv", "ft", "yl"}) {
        for (const LineKind kind : {LineKind::Pipes, LineKind::Socket}) {
            Waiter w{door, kind, std::make_unique<SampleBoard>(SamplesDir()), nullptr, {}};
            w.Call = std::make_unique<CallerLine>(
                kind, w.Board->DoorCommand(Program(door), Config(door), kind));
            waiters.push_back(std::move(w));
        }
    }
    for (Waiter& w : waiters) {
        if (!w.Call->FromProgram().ReadUntil(MenuPrompt(w.Door))) {
            report.Note(w.Door + " on " + LineName(w.Kind) + " never showed its menu");
            return report.Summary("no figures");
        }
    }
    // The last output of the menu goes out at the wait; give it a moment to settle.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (Waiter& w : waiters)
        w.Call->FromProgram().Read(milliseconds(0));

    const std::time_t start = std::time(nullptr);
    for (Waiter& w : waiters)
        w.Before = *SampleProcess(w.Call->Pid());
    std::this_thread::sleep_for(kIdle);
    const std::time_t end = std::time(nullptr);
    const long allowed = MinuteChanges(start, end);

    const double seconds = std::chrono::duration<double>(kIdle).count();
    long mostWakes = 0;
    double mostCpu = 0;
    for (Waiter& w : waiters) {
        const ProcessSample after = *SampleProcess(w.Call->Pid());
        // Each blocking wait it woke from is one voluntary switch; an
        // involuntary one is the machine taking the core from it while awake.
        const long wakes = static_cast<long>(after.VoluntarySwitches - w.Before.VoluntarySwitches);
        const long preempted =
            static_cast<long>(after.InvoluntarySwitches - w.Before.InvoluntarySwitches);
        const double cpuPercent =
            static_cast<double>(after.CpuNs - w.Before.CpuNs) / 1e9 / seconds * 100;
        const std::string what = w.Door + " on " + LineName(w.Kind);
        report.Figure(what + ", wake-ups in 10 s", static_cast<double>(wakes), "",
                      "the minute changes", static_cast<double>(allowed), 0);
        report.Figure(what + ", share of one core", cpuPercent, "%", 5);
        if (preempted > 0)
            report.Note(what + ": taken off the core while awake " + std::to_string(preempted) +
                        " times");
        mostWakes = std::max(mostWakes, wakes);
        mostCpu = std::max(mostCpu, cpuPercent);
        w.Call->HangUp();
    }
    for (Waiter& w : waiters)
        w.Call->WaitExit();

    report.Note("minute changes in the window (a status line redraw each): " +
                std::to_string(allowed));
    report.Goal(mostWakes <= allowed, "0 wake-ups beyond the status line's minute (most " +
                                          std::to_string(mostWakes) + ", minute changes " +
                                          std::to_string(allowed) + ")");
    report.Goal(mostCpu < 0.02, "under 0.02% of one core (most " + Fixed(mostCpu, 5) + "%)");
    return report.Summary("most " + std::to_string(mostWakes) +
                          " wake-ups in 10 s (minute changes " + std::to_string(allowed) +
                          "), most " + Fixed(mostCpu, 5) + "% of a core");
}
