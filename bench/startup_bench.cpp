// start-up: from the exec of yl with a DOOR.SYS (a caller on STDIO) to the
// first byte the caller receives, beside the exec of /bin/true to its exit;
// the two in turn, many times, so that both meet the same noise.

#include <string>
#include <vector>

#include "bench/support/bench_board.h"
#include "bench/support/report.h"
#include "bench/support/timing.h"

namespace bench {
namespace {

constexpr int kRuns = 200;
constexpr int kWarmUp = 10;

// Milliseconds to the door's first byte; -1 when none came.
double DoorStart(const SampleBoard& board, const Command& command, const std::string& dropFile) {
    // The board writes the drop file for every call; the door wrote it back.
    board.Dir().WriteFile("DOOR.SYS", dropFile);
    const Instant start = Now();
    CallerLine call(LineKind::Pipes, command);
    const bool came = !call.FromProgram().Read(kit::testing::kE2eTimeout).empty();
    const double ms = Seconds(start, Now()) * 1e3;
    call.HangUp();
    call.WaitExit();
    return came ? ms : -1;
}

double TrueStart() {
    const Instant start = Now();
    CallerLine call(LineKind::Pipes, Command{.Argv = {"/bin/true"}});
    call.WaitExit();
    return Seconds(start, Now()) * 1e3;
}

}  // namespace
}  // namespace bench

int main() {
    using namespace bench;
    Report report("start-up", "exec of yl with a DOOR.SYS to the caller's first byte");
    SampleBoard board(SamplesDir());
    const Command yl = board.DoorCommand(Program("yl"), "yl/yl.cfg", LineKind::Pipes);
    const std::string dropFile = *board.Dir().ReadFile("DOOR.SYS");

    std::vector<double> door, reference;
    for (int run = 0; run < kWarmUp + kRuns; ++run) {
        const double toDoor = DoorStart(board, yl, dropFile);
        const double toTrue = TrueStart();
        if (toDoor < 0) {
            report.Goal(false, "the door answers every start");
            return report.Summary("no figures");
        }
        if (run < kWarmUp) continue;
        door.push_back(toDoor);
        reference.push_back(toTrue);
    }
    const double doorMedian = Median(door), trueMedian = Median(reference);
    report.Figure("yl to its first byte, median", doorMedian, "ms", "/bin/true", trueMedian, 3);
    report.Figure("yl to its first byte, p90", Percentile(door, 90), "ms", "/bin/true",
                  Percentile(reference, 90), 3);
    const double above = doorMedian - trueMedian;
    report.Figure("yl above /bin/true, median", above, "ms", 3);
    report.Goal(above < 1, "under 1 ms above /bin/true (" + Fixed(above, 3) + " ms)");
    return report.Summary("yl " + Fixed(doorMedian, 3) + " ms, /bin/true " + Fixed(trueMedian, 3) +
                          " ms, " + Fixed(above, 3) + " ms above");
}
