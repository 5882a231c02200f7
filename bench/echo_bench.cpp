// echo: single keys from the caller, each timed from its sending to its echo
// arriving, to the door at a prompt and to a minimal read-then-write echo
// program on the same kind of line, key for key in turn so that both meet
// the same noise. Five runs of 1,000 keys; the p99 of each run.

#include <string>
#include <vector>

#include "bench/support/bench_board.h"
#include "bench/support/report.h"
#include "bench/support/timing.h"

namespace bench {
namespace {

constexpr int kKeys = 1000;
constexpr int kWarmUp = 50;

// Microseconds from the key leaving to its echo coming back; -1 when it never came.
double RoundTrip(CallerLine& call, char key) {
    const std::string sent(1, key);
    const Instant start = Now();
    if (!call.Send(sent) || !call.FromProgram().ReadUntil(sent)) return -1;
    return Seconds(start, Now()) * 1e6;
}

Command MinimalEchoOn(LineKind kind) {
    if (kind == LineKind::Socket) return {.Argv = {Program("bench_minimal_echo"), "3"}};
    return {.Argv = {Program("bench_minimal_echo")}};
}

struct Latencies {
    std::vector<double> Door, Limit;
    bool Complete = true;
};

Latencies Measure(const SampleBoard& board, const std::string& config, LineKind kind) {
    CallerLine door(kind, board.DoorCommand(Program("bench_door"), config, kind));
    CallerLine limit(kind, MinimalEchoOn(kind));
    Latencies latencies;
    if (!door.FromProgram().ReadUntil("Keys: ")) {
        latencies.Complete = false;
        return latencies;
    }
    // Whatever the prompt left behind (its colour) must not pass for an echo.
    door.FromProgram().Read(milliseconds(100));
    for (int i = 0; i < kWarmUp + kKeys; ++i) {
        const char key = static_cast<char>('a' + i % 26);
        const double toDoor = RoundTrip(door, key);
        const double toLimit = RoundTrip(limit, key);
        if (toDoor < 0 || toLimit < 0) {
            latencies.Complete = false;
            break;
        }
        if (i < kWarmUp) continue;
        latencies.Door.push_back(toDoor);
        latencies.Limit.push_back(toLimit);
    }
    door.Send("\r");
    door.WaitExit();
    limit.HangUp();
    limit.WaitExit();
    return latencies;
}

}  // namespace
}  // namespace bench

int main() {
    using namespace bench;
    Report report("echo",
                  "single keys from the caller, time to the echoed byte, beside a "
                  "minimal echo program; us, median (min-max) of " +
                      std::to_string(kMinimumRuns) + " runs of " + std::to_string(kKeys) + " keys");
    SampleBoard board(SamplesDir());
    const std::string config = board.WriteConfig("bench.cfg", "\r\n");

    double worstRatio = 0;
    std::string summary;
    for (const LineKind kind : {LineKind::Pipes, LineKind::Socket}) {
        const std::string line = LineName(kind);
        std::vector<double> doorP50, limitP50, doorP99, limitP99;
        for (int run = 0; run < kMinimumRuns; ++run) {
            const Latencies latencies = Measure(board, config, kind);
            if (!latencies.Complete) break;
            doorP50.push_back(Percentile(latencies.Door, 50));
            limitP50.push_back(Percentile(latencies.Limit, 50));
            doorP99.push_back(Percentile(latencies.Door, 99));
            limitP99.push_back(Percentile(latencies.Limit, 99));
        }
        if (doorP99.size() < static_cast<std::size_t>(kMinimumRuns)) {
            report.Goal(false, "every key echoed on " + line);
            continue;
        }
        const Spread door99 = SpreadOf(doorP99), limit99 = SpreadOf(limitP99);
        report.Measured("door on " + line + ", p50", SpreadOf(doorP50), "minimal echo",
                        SpreadOf(limitP50), "us", 1);
        report.Measured("door on " + line + ", p99", door99, "minimal echo", limit99, "us", 1);
        const double ratio = door99.Median / limit99.Median;
        report.AtMost("p99 on " + line, ratio, 1.2);
        worstRatio = std::max(worstRatio, ratio);
        summary += line + " p99 " + Fixed(door99.Median, 0) + " us (minimal echo " +
                   Fixed(limit99.Median, 0) + "); ";
    }
    return report.Summary(summary + "worst p99 ratio " + Fixed(worstRatio, 2) + " (goal 1.20)");
}
