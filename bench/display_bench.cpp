// display: DisplayFile of a 4 MB CP437/ANSI screen file to a caller on STDIO
// and on a socket who reads as fast as it can, beside a terminal emulator
// (libvterm) parsing the same bytes and cat moving them on the same line.

#include <vterm.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/support/bench_board.h"
#include "bench/support/fast_reader.h"
#include "bench/support/report.h"
#include "bench/support/screen_art.h"

namespace bench {
namespace {

constexpr std::size_t kFileBytes = 4 << 20;
constexpr int kRuns = 3;
// A fixed yardstick, not measured in this run: the goal below asks a door
// for 100 times 0.1 MB/s.
constexpr double kClassicMbPerSecond = 0.1;
constexpr kit::testing::milliseconds kTransferTimeout{120000};

// libvterm with its screen layer, as a caller's terminal program runs it:
// every byte parsed and painted into the cells.
double EmulatorMbPerSecond(const std::string& art) {
    std::unique_ptr<VTerm, decltype(&vterm_free)> terminal(vterm_new(25, 80), &vterm_free);
    vterm_set_utf8(terminal.get(), 0);
    VTermScreen* screen = vterm_obtain_screen(terminal.get());
    vterm_screen_reset(screen, 1);
    const Instant start = Now();
    for (std::size_t at = 0; at < art.size(); at += 4096) {
        vterm_input_write(terminal.get(), art.data() + at,
                          std::min<std::size_t>(4096, art.size() - at));
    }
    return static_cast<double>(art.size()) / 1e6 / Seconds(start, Now());
}

// The door shows the file, then asks for keys: the prompt ends the display.
double DoorMbPerSecond(const SampleBoard& board, const std::string& config, LineKind kind) {
    CallerLine call(kind, board.DoorCommand(Program("bench_door"), config, kind));
    const Transfer transfer = ReadThrough(call.FromProgram().Fd(), "Keys: ", kTransferTimeout);
    call.Send("\r");
    call.WaitExit();
    return transfer.Complete ? transfer.MegabytesPerSecond(kFileBytes) : 0;
}

double CatMbPerSecond(const SampleBoard& board, LineKind kind) {
    Command command{.Argv = {"cat", "art.ans"}, .WorkDir = board.Dir().Path().string()};
    if (kind == LineKind::Socket) command.Argv = {"/bin/sh", "-c", "exec cat art.ans >&3"};
    CallerLine call(kind, command);
    const Transfer transfer = ReadThrough(call.FromProgram().Fd(), "", kTransferTimeout);
    call.WaitExit();
    return transfer.Complete ? transfer.MegabytesPerSecond(kFileBytes) : 0;
}

template <class Measure>
double BestOf(Measure measure) {
    double best = 0;
    for (int run = 0; run < kRuns; ++run)
        best = std::max(best, measure());
    return best;
}

}  // namespace
}  // namespace bench

int main() {
    using namespace bench;
    Report report("display",
                  "DisplayFile of a 4 MB CP437/ANSI screen file, caller reading flat out");
    const std::string art = ScreenArt(kFileBytes);
    SampleBoard board(SamplesDir());
    board.Dir().WriteFile("art.ans", art);
    const std::string config = board.WriteConfig("bench.cfg", "art.ans\r\n");

    const double emulator = BestOf([&] { return EmulatorMbPerSecond(art); });
    report.Figure("libvterm parsing the file", emulator, "MB/s");
    double worstToEmulator = 1e9, worstToClassic = 1e9;
    std::string summary;
    for (const LineKind kind : {LineKind::Pipes, LineKind::Socket}) {
        const std::string line = LineName(kind);
        const double door = BestOf([&] { return DoorMbPerSecond(board, config, kind); });
        const double cat = BestOf([&] { return CatMbPerSecond(board, kind); });
        report.Figure("DisplayFile on " + line, door, "MB/s", "libvterm", emulator);
        report.Figure("DisplayFile on " + line, door, "MB/s", "cat on " + line, cat);
        report.Figure("DisplayFile on " + line, door, "MB/s", "classic kit", kClassicMbPerSecond);
        worstToEmulator = std::min(worstToEmulator, door / emulator);
        worstToClassic = std::min(worstToClassic, door / kClassicMbPerSecond);
        summary += line + " " + Fixed(door, 1) + " MB/s (cat " + Fixed(cat, 0) + "), ";
    }
    report.Goal(worstToEmulator >= 0.5, "at least half as fast as libvterm (worst ratio " +
                                            Fixed(worstToEmulator, 2) + ")");
    report.Goal(worstToClassic >= 100, "at least 100 times the classic kit's 0.1 MB/s (worst " +
                                           Fixed(worstToClassic, 0) + "x)");
    return report.Summary(summary + "libvterm " + Fixed(emulator, 1) + " MB/s, worst ratio to it " +
                          Fixed(worstToEmulator, 2) + ", to the classic kit " +
                          Fixed(worstToClassic, 0) + "x");
}
