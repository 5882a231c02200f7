// echo: 2,000 single keys from the caller, each timed from its sending to
// its echo arriving, to the door at a prompt and to cat on the same kind of
// line, key for key in turn so that both meet the same noise.

#include <string>
#include <vector>

#include "bench/support/bench_board.h"
#include "bench/support/report.h"
#include "bench/support/timing.h"

namespace bench {
namespace {

constexpr int kKeys = 2000;
constexpr int kWarmUp = 50;

// Microseconds from the key leaving to its echo coming back; -1 when it never came.
double RoundTrip(CallerLine& call, char key) {
    const std::string sent(1, key);
    const Instant start = Now();
    if (!call.Send(sent) || !call.FromProgram().ReadUntil(sent)) return -1;
    return Seconds(start, Now()) * 1e6;
}

Command CatOn(LineKind kind) {
    if (kind == LineKind::Socket) return {.Argv = {"/bin/sh", "-c", "exec cat <&3 >&3"}};
    return {.Argv = {"cat"}};
}

struct Latencies {
    std::vector<double> Door, Cat;
    bool Complete = true;
};

Latencies Measure(const SampleBoard& board, const std::string& config, LineKind kind) {
    CallerLine door(kind, board.DoorCommand(Program("bench_door"), config, kind));
    CallerLine cat(kind, CatOn(kind));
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
        const double toCat = RoundTrip(cat, key);
        if (toDoor < 0 || toCat < 0) {
            latencies.Complete = false;
            break;
        }
        if (i < kWarmUp) continue;
        latencies.Door.push_back(toDoor);
        latencies.Cat.push_back(toCat);
    }
    door.Send("\r");
    door.WaitExit();
    cat.HangUp();
    cat.WaitExit();
    return latencies;
}

}  // namespace
}  // namespace bench

int main() {
    using namespace bench;
    Report report("echo", "2,000 single keys from the caller, time to the echoed byte");
    SampleBoard board(SamplesDir());
    const std::string config = board.WriteConfig("bench.cfg", "\r\n");

    double worstRatio = 0;
    std::string summary;
    for (const LineKind kind : {LineKind::Pipes, LineKind::Socket}) {
        const std::string line = LineName(kind);
        const Latencies latencies = Measure(board, config, kind);
        if (!latencies.Complete) {
            report.Goal(false, "every key echoed on " + line);
            continue;
        }
        const double doorP50 = Percentile(latencies.Door, 50),
                     catP50 = Percentile(latencies.Cat, 50);
        const double doorP99 = Percentile(latencies.Door, 99),
                     catP99 = Percentile(latencies.Cat, 99);
        report.Figure("door on " + line + ", p50", doorP50, "us", "cat", catP50, 1);
        report.Figure("door on " + line + ", p99", doorP99, "us", "cat", catP99, 1);
        worstRatio = std::max(worstRatio, doorP99 / catP99);
        summary += line + " p50 " + Fixed(doorP50, 0) + " us (cat " + Fixed(catP50, 0) + "), p99 " +
                   Fixed(doorP99, 0) + " us (cat " + Fixed(catP99, 0) + "); ";
    }
    report.Goal(worstRatio <= 2, "p99 within 2x of cat (worst " + Fixed(worstRatio, 2) + "x)");
    return report.Summary(summary + "worst p99 ratio " + Fixed(worstRatio, 2));
}
