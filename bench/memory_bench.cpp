// memory: the peak resident memory (VmHWM) of each door through a session
// of a caller on STDIO, and of the kit showing a 16 MB screen file, the last
// value seen before it exits, beside cat of that file into the same line.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_board.h"
#include "bench/support/fast_reader.h"
#include "bench/support/proc_stats.h"
#include "bench/support/report.h"
#include "bench/support/screen_art.h"
#include "tests/doors/kv/peg_moves.h"
#include "tests/support/caller_steps.h"

namespace bench {
namespace {

// In KB, the unit PeakRssKb comes in: 4 * 1024 = 4096. The test in main is a strict less-than, so
// a peak of exactly 4096 KB misses the goal.
constexpr std::int64_t kGoalKb = 4 * 1024;
// 16 << 20 is 16,777,216 bytes, four times the goal: a door that held the whole file in memory
// could not stay under it.
constexpr std::size_t kShownBytes = 16 << 20;
constexpr const char* kShownFile = "art.ans";

using kit::testing::Step;

// Steps are followed in order, each a text to wait for on the caller's screen and the keys to send
// once it shows.
struct Session {
    std::string Door;
    std::vector<Step> Steps;
};

std::vector<Session> Sessions() {
    // The jumps play the game out to its final score, where kv waits for a Q before it goes on.
    const std::string game = kv::testing::JumpKeys(kv::testing::CentreSolution()) + "Q";
    // In each session the last step sends nothing: it only waits for the goodbye, so the peak
    // covers the way out as well. The texts must match what the doors print, or the session fails
    // at that step.
    return {
        {"yl",
         {{"(Enter = Exit)", "2\r"},
          {"You may enter up to 12 lines.", "A line from the bench.\r/S\r"},
          {"Press [ANY KEY] to continue:", " "},
          {"(Enter = Exit)", "1\r"},
          {"more...[Y]es, (n)o, (c)ontinuous", "c"},
          {"Press [ANY KEY] to continue:", " "},
          {"(Enter = Exit)", "\r"},
          {"Returning you to", ""}}},
        {"ft",
         {{"(Enter = Exit)", "1\r"},
          {"Use Your Alias?", "\r"},
          {" 1: ", "jane doe\r"},
          {" 2: ", "\r"},
          {"  1: ", "Hello Jane,\r"},
          {"  2: ", "/S\r"},
          {"Press [ANY KEY] to continue:", " "},
          {"(Enter = Exit)", "\r"},
          {"Returning you to", ""}}},
        {"kv",
         {{"Your Choice [Enter = Quit] ( )?", "1"},
          {"..00..01..02..", game},
          {"Press any key to continue...", " "},
          {"Your Choice [Enter = Quit] ( )?", "4"},
          {"Rank by (1) This Month or (2) All-time?", "2"},
          {"Press any key to continue...", " "},
          {"Your Choice [Enter = Quit] ( )?", "\r"},
          {"Returning you to", ""}}},
    };
}

// Follows the process's VmHWM until it is gone: the last value seen.
class PeakWatch {
public:
    // The thread works on this object's own members through `this`, which is why the class can't
    // be copied.
    explicit PeakWatch(pid_t pid)
        : thread_([this, pid] {
              while (!stop_) {
                  const auto sample = SampleProcess(pid);
                  if (!sample || sample->PeakRssKb == 0) break;  // gone, or a zombie
                  peakKb_ = std::max<std::int64_t>(peakKb_, sample->PeakRssKb);
                  // Growth in the last millisecond or so before the exit can fall between two
                  // samples.
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    // Covers the early returns that never call Stop: destroying a thread that is still joinable
    // would end the whole program.
    ~PeakWatch() { Stop(); }
    PeakWatch(const PeakWatch&) = delete;
    PeakWatch& operator=(const PeakWatch&) = delete;

    // Joins before it reads, so the last sample counts. A second call, such as the destructor's,
    // finds nothing to join and returns the same peak. Call it after WaitExit, since an earlier
    // call cuts the watch short.
    std::int64_t Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return peakKb_;
    }

private:
    std::atomic<bool> stop_ = false;
    std::atomic<std::int64_t> peakKb_ = 0;
    // Must stay the last member: members are initialised in the order declared, and the thread
    // uses stop_ and peakKb_ as soon as it starts.
    std::thread thread_;
};

// The door's peak through the session; 0 when a step never showed, and
// `failed` names it.
std::int64_t DoorPeakKb(const Session& session, std::string& failed) {
    // A board of its own for each session, so what one door writes can't change the next one's
    // run.
    SampleBoard board(SamplesDir());
    CallerLine call(LineKind::Pipes,
                    board.DoorCommand(Program(session.Door),
                                      session.Door + "/" + session.Door + ".cfg", LineKind::Pipes));
    // Declared after `call`, so on an early return the watch is stopped before the line it follows
    // is torn down.
    PeakWatch watch(call.Pid());
    kit::testing::VisibleText screen(call.FromProgram());
    if (!kit::testing::FollowSteps(call, screen, session.Steps, failed)) {
        failed = session.Door + " " + failed;
        return 0;
    }
    call.WaitExit();
    return watch.Stop();
}

// The board with the 16 MB screen file and the bench door's configuration
// that shows it.
std::unique_ptr<SampleBoard> ShowingBoard() {
    auto board = std::make_unique<SampleBoard>(SamplesDir());
    board->Dir().WriteFile(kShownFile, ScreenArt(kShownBytes));
    // The bench door takes this line as its screen file; as it isn't empty, the door waits for a
    // key at "Go: " before showing it.
    board->WriteConfig("bench.cfg", std::string(kShownFile) + "\r\n");
    return board;
}

// The kit's DisplayFile of the 16 MB file in the bench door, the caller
// reading flat out.
std::int64_t ShowingPeakKb(const SampleBoard& board) {
    CallerLine call(LineKind::Pipes,
                    board.DoorCommand(Program("bench_door"), "bench.cfg", LineKind::Pipes));
    PeakWatch watch(call.Pid());
    if (!call.FromProgram().ReadUntil("Go: ") || !call.Send("x")) return 0;
    const Transfer shown =
        ReadThrough(call.FromProgram().Fd(), "Keys: ", Until::Mark, kit::testing::kE2eTimeout);
    call.Send("\r");
    call.WaitExit();
    const std::int64_t peak = watch.Stop();
    // A showing cut short may not have reached its peak, so its figure is dropped and 0 tells main
    // it failed.
    return shown.Complete ? peak : 0;
}

// cat of the same file into the same kind of line.
std::int64_t CatPeakKb(const SampleBoard& board) {
    CallerLine call(LineKind::Pipes,
                    Command{.Argv = {"cat", kShownFile}, .WorkDir = board.Dir().Path().string()});
    PeakWatch watch(call.Pid());
    // cat prints no prompt, so the reading goes on to the end of the output; the mark is the one
    // the door's run looks for.
    const Transfer shown =
        ReadThrough(call.FromProgram().Fd(), "Keys: ", Until::End, kit::testing::kE2eTimeout);
    call.WaitExit();
    const std::int64_t peak = watch.Stop();
    return shown.Complete ? peak : 0;
}

}  // namespace
}  // namespace bench

int main() {
    using namespace bench;
    Report report("memory",
                  "peak resident memory (VmHWM) of the kit showing a 16 MB file and of "
                  "each door through a session");
    const std::unique_ptr<SampleBoard> showing = ShowingBoard();
    // Measured first because every later figure is set beside it.
    const double catMb = static_cast<double>(CatPeakKb(*showing)) / 1024;
    std::int64_t mostKb = 0;
    std::string summary;
    const std::int64_t shownKb = ShowingPeakKb(*showing);
    if (shownKb == 0) {
        report.Goal(false, "the kit shows the 16 MB file");
    } else {
        const double mb = static_cast<double>(shownKb) / 1024;
        report.Figure("the kit showing a 16 MB screen file", mb, "MB", "cat of it", catMb);
        mostKb = shownKb;
        summary += "showing 16 MB " + Fixed(mb, 2) + " MB, ";
    }
    for (const Session& session : Sessions()) {
        std::string failed;
        const std::int64_t peakKb = DoorPeakKb(session, failed);
        if (peakKb == 0) {
            // A failed session misses a goal of its own and stays out of the maximum and the
            // summary; the other doors are still measured.
            report.Goal(false, failed);
            continue;
        }
        const double mb = static_cast<double>(peakKb) / 1024;
        report.Figure(session.Door + " through a session", mb, "MB", "cat of the 16 MB file",
                      catMb);
        mostKb = std::max(mostKb, peakKb);
        summary += session.Door + " " + Fixed(mb, 2) + " MB, ";
    }
    const double mostMb = static_cast<double>(mostKb) / 1024;
    // Without the test for more than 0, a run in which nothing was measured would pass, as 0 is
    // under 4096.
    report.Goal(mostKb > 0 && mostKb < kGoalKb, "under 4 MB (most " + Fixed(mostMb, 2) + " MB)");
    return report.Summary(summary + "cat " + Fixed(catMb, 2) + " MB");
}
