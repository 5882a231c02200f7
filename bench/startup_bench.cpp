// start-up: from the exec of yl with a DOOR.SYS (a caller on STDIO) to the
// first byte the caller receives, beside the exec of a static program that
// writes one byte to that byte; the two in turn, many times, so that both
// meet the same noise.

#include <string>
#include <vector>

#include "bench/support/bench_board.h"
#include "bench/support/report.h"
#include "bench/support/timing.h"

namespace bench {
namespace {

constexpr int kRuns = 200;
constexpr int kWarmUp = 10;

// Milliseconds from the exec to the first byte; -1 when none came.
double FirstByte(const Command& command) {
    const Instant start = Now();
    CallerLine call(LineKind::Pipes, command);
    const bool came = !call.FromProgram().Read(kit::testing::kE2eTimeout).empty();
    const double ms = Seconds(start, Now()) * 1e3;
    call.HangUp();
    call.WaitExit();
    return came ? ms : -1;
}

}  // namespace
}  // namespace bench

int main() {
    using namespace bench;
    Report report("start-up",
                  "exec of yl with a DOOR.SYS to the caller's first byte, beside a "
                  "static one-byte program; ms, median (min-max) of " +
                      std::to_string(kRuns) + " runs");
    SampleBoard board(SamplesDir());
    const Command yl = board.DoorCommand(Program("yl"), "yl/yl.cfg", LineKind::Pipes);
    const Command oneByte{.Argv = {Program("bench_one_byte")}};
    const std::string dropFile = *board.Dir().ReadFile("DOOR.SYS");

    std::vector<double> door, limit;
    for (int run = 0; run < kWarmUp + kRuns; ++run) {
        // The board writes the drop file for every call; the door wrote it back.
        board.Dir().WriteFile("DOOR.SYS", dropFile);
        const double toDoor = FirstByte(yl);
        const double toLimit = FirstByte(oneByte);
        if (toDoor < 0 || toLimit < 0) {
            report.Goal(false, "every start gives a first byte");
            return report.Summary("no figures");
        }
        if (run < kWarmUp) continue;
        door.push_back(toDoor);
        limit.push_back(toLimit);
    }
    const Spread doorSpread = SpreadOf(door), limitSpread = SpreadOf(limit);
    report.Measured("yl to its first byte", doorSpread, "static one-byte program", limitSpread,
                    "ms", 3);
    report.Figure("yl to its first byte, p90", Percentile(door, 90), "ms",
                  "static one-byte program", Percentile(limit, 90), 3);
    const double ratio = doorSpread.Median / limitSpread.Median;
    report.AtMost("yl's start-up", ratio, 1.2);
    return report.Summary("yl " + Fixed(doorSpread.Median, 3) + " ms, static one-byte program " +
                          Fixed(limitSpread.Median, 3) + " ms, ratio " + Fixed(ratio, 2) +
                          " (goal 1.20)");
}
