// ranks: the end of one counted game in kv (the record written and moved to
// its rank) through the real program on a real kv.dat of 1,000 to 1,000,000
// players: the time from the game's last jump to its final score on the
// caller's screen, the door's peak resident memory (VmHWM), and how long
// kv.dat held a lock of the door (seen by another process probing it), for
// a caller whom the game moves up some hundreds of places. Medians of five
// games on fresh files, with min and max. Beside them, at 1,000 and
// 1,000,000 players, the views that read the rankings: the hall of fame in
// each of its orders, from the key that picks the order to the table shown,
// and the bulletin, from the key that leaves to "Returning you to", each
// with the door's peak memory, in a door of its own.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_board.h"
#include "bench/support/proc_stats.h"
#include "bench/support/report.h"
#include "bench/support/timing.h"
#include "tests/doors/kv/kv_dat_bytes.h"
#include "tests/doors/kv/peg_moves.h"
#include "tests/support/door_clock.h"
#include "tests/support/lock_probe.h"
#include "tests/support/visible_text.h"

namespace bench {
namespace {

constexpr int kRuns = 5;
constexpr int kScore = 684;
// The places the game is to move its caller up, at most.
constexpr int kPlaces = 1000;
constexpr double kGoalMs = 50, kGoalMb = 8, kGoalLockMs = 20;
constexpr const char* kCaller = "Frank Boyd";  // the sample board's DOOR.SYS

// The door runs on a clock of the tests' (the month of its file, the
// caller's day of play), so that the game never meets a month's close.
const kit::testing::DoorClock kClock;

// kv.dat of `count` players, best first, averages evenly apart from 600
// down to 10; the caller in the middle with enough games that a 684 moves
// them up about kPlaces places.
std::string KvDat(int count) {
    const double spacing = 590.0 / count;
    const int middle = count / 2;
    const double average = 600.0 - spacing * middle;
    const int places = std::min(kPlaces, count / 4);
    const int games =
        std::max(1, static_cast<int>(std::ceil((kScore - average) / (places * spacing))) - 1);
    std::string bytes = kv::testing::HeaderBytes(0, kClock.Month(), "NONE");
    bytes.reserve(46 * static_cast<std::size_t>(count + 1));
    for (int i = 0; i < count; ++i) {
        const auto player = static_cast<float>(600.0 - spacing * i);
        if (i == middle) {
            bytes += kv::testing::PlayerBytes({kCaller, kClock.Date(), 0, games, games, 684,
                                               static_cast<float>(average),
                                               static_cast<float>(average)});
        } else {
            bytes += kv::testing::PlayerBytes(
                {"PLAYER " + std::to_string(i), kClock.Date(-1), 0, 20, 5, 684, player, player});
        }
    }
    return bytes;
}

// Another process's view of kv.dat's locks: the longest stretch in which it
// found one held, sampled every few microseconds.
class LockProbe {
public:
    explicit LockProbe(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), thread_([this] { Run(); }) {}
    ~LockProbe() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    LockProbe(const LockProbe&) = delete;
    LockProbe& operator=(const LockProbe&) = delete;

    double LongestMs() const { return longestNs_ / 1e6; }

private:
    bool Held() const { return kit::testing::AnyLockHeld(fd_); }
    void Run() {
        std::optional<Instant> since;
        while (!stop_) {
            const Instant now = Now();
            if (Held()) {
                if (!since) since = now;
                longestNs_ = std::max<double>(longestNs_, Seconds(*since, now) * 1e9);
            } else {
                since.reset();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    }

    int fd_;
    std::atomic<bool> stop_ = false;
    std::atomic<double> longestNs_ = 0;
    std::thread thread_;
};

struct Run {
    double EndMs = 0;
    double PeakMb = 0;
    double LockMs = 0;
    int Places = 0;  // the caller moved up
    std::string Failed;
};

constexpr milliseconds kStep{60000};

Command KvCommand(const SampleBoard& board) {
    Command command = board.DoorCommand(Program("kv"), "kv/kv.cfg", LineKind::Pipes);
    kClock.Put(command);
    return command;
}

// A call of kv on the board's kv.dat, waited for until its menu shows.
struct KvAtMenu {
    explicit KvAtMenu(const SampleBoard& board)
        : Call(LineKind::Pipes, KvCommand(board)),
          Screen(Call.FromProgram()),
          AtMenu(Screen.WaitFor("Your Choice [Enter = Quit] ( )?", kStep)) {}
    CallerLine Call;
    kit::testing::VisibleText Screen;
    bool AtMenu;
};

Run OneGame(const std::string& file) {
    SampleBoard board(SamplesDir());
    board.Dir().WriteFile("kv/data/kv.dat", file);
    KvAtMenu kv(board);
    if (!kv.AtMenu) return {.Failed = "no menu"};
    CallerLine& call = kv.Call;
    kit::testing::VisibleText& screen = kv.Screen;
    call.Send("1");
    if (!screen.WaitFor("..00..01..02..", kStep)) return {.Failed = "no board"};
    // The whole game but the drop of its last jump; time for the door to
    // play it out.
    const std::string keys = kv::testing::JumpKeys(kv::testing::CentreSolution());
    call.Send(keys.substr(0, keys.size() - 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    Run run;
    {
        LockProbe probe(board.Dir().Path("kv/data/kv.dat").string());
        const Instant start = Now();
        call.Send(keys.substr(keys.size() - 1));
        if (!screen.WaitFor("Press [Q] to continue.", kStep)) return {.Failed = "no final score"};
        run.EndMs = Seconds(start, Now()) * 1e3;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        run.LockMs = probe.LongestMs();
    }
    const auto sample = SampleProcess(call.Pid());
    run.PeakMb = sample ? static_cast<double>(sample->PeakRssKb) / 1024 : 0;
    call.Send("Q");
    if (!screen.WaitFor("Your rank went from", kStep)) {
        run.Failed = "the caller's rank did not move";
    } else {
        // " 500001st to 499501st of ...", printed in one piece.
        const std::string ranks = screen.Shown();
        const std::size_t to = ranks.find(" to "), of = ranks.find(" of");
        if (to != std::string::npos && of != std::string::npos) {
            run.Places = std::stoi(ranks.substr(0, to)) - std::stoi(ranks.substr(to + 4));
        }
    }
    call.HangUp();
    call.WaitExit();
    return run;
}

// One view of the rankings in a door of its own on the board's kv.dat.
struct View {
    const char* What;
    std::vector<std::string> Keys;  // at the menu; the last one is timed
    const char* Shows;              // once the view is done
};

const View kViews[] = {
    {"hall of fame by this month", {"4", "1"}, "Press any key to continue..."},
    {"hall of fame all-time", {"4", "2"}, "Press any key to continue..."},
    {"hall of fame in the file's order", {"4", "\r"}, "Press any key to continue..."},
    {"bulletin", {"\r"}, "Returning you to"},
};

Run OneView(const SampleBoard& board, const View& view) {
    KvAtMenu kv(board);
    if (!kv.AtMenu) return {.Failed = "no menu"};
    for (std::size_t i = 0; i + 1 < view.Keys.size(); ++i) {
        kv.Call.Send(view.Keys[i]);
        if (!kv.Screen.WaitFor("Rank by (1) This Month or (2) All-time?", kStep))
            return {.Failed = "no question"};
    }
    Run run;
    const Instant start = Now();
    kv.Call.Send(view.Keys.back());
    if (!kv.Screen.WaitFor(view.Shows, kStep)) return {.Failed = "not shown"};
    run.EndMs = Seconds(start, Now()) * 1e3;
    const auto sample = SampleProcess(kv.Call.Pid());
    run.PeakMb = sample ? static_cast<double>(sample->PeakRssKb) / 1024 : 0;
    kv.Call.HangUp();
    kv.Call.WaitExit();
    return run;
}

std::string Shown(const Spread& s, const char* unit, int digits) {
    return Fixed(s.Median, digits) + " " + unit + " (min " + Fixed(s.Min, digits) + ", max " +
           Fixed(s.Max, digits) + ")";
}

// The views at this many players, each figure noted; their goals at
// 1,000,000. Their part of the summary.
std::string Views(Report& report, const std::string& file, int count) {
    SampleBoard board(SamplesDir());
    board.Dir().WriteFile("kv/data/kv.dat", file);
    std::string summary = std::to_string(count) + " players' views:";
    for (const View& view : kViews) {
        std::vector<double> times, peaks;
        std::string failed;
        for (int i = 0; i < kRuns && failed.empty(); ++i) {
            const Run run = OneView(board, view);
            failed = run.Failed;
            times.push_back(run.EndMs);
            peaks.push_back(run.PeakMb);
        }
        const std::string what = std::to_string(count) + " players, " + view.What;
        if (!failed.empty()) {
            report.Goal(false, what + ": " + failed);
            continue;
        }
        const Spread time = SpreadOf(times), peak = SpreadOf(peaks);
        report.Note(what + ": " + Shown(time, "ms", 2) + ", peak memory " + Shown(peak, "MB", 2));
        if (count == 1000000) {
            report.Goal(time.Median <= kGoalMs, std::string(view.What) + " at most " +
                                                    Fixed(kGoalMs, 0) + " ms (" +
                                                    Fixed(time.Median, 2) + " ms)");
            report.Goal(peak.Median <= kGoalMb, std::string(view.What) + " peak memory at most " +
                                                    Fixed(kGoalMb, 0) + " MB (" +
                                                    Fixed(peak.Median, 2) + " MB)");
        }
        summary += std::string(" ") + view.What + " " + Fixed(time.Median, 1) + " ms " +
                   Fixed(peak.Median, 1) + " MB,";
    }
    return summary;
}

}  // namespace
}  // namespace bench

int main() {
    using namespace bench;
    Report report("ranks", "the end of one counted game in kv, through the program, median of 5");
    report.Note(
        "kv.dat's locks as another process sees them, looked at every 20 us or so: "
        "0 is a lock held shorter than that");
    std::string summary;
    for (const int count : {1000, 10000, 100000, 1000000}) {
        const std::string file = KvDat(count);
        std::vector<double> ends, peaks, locks;
        int places = 0;
        std::string failed;
        for (int i = 0; i < kRuns && failed.empty(); ++i) {
            const Run run = OneGame(file);
            failed = run.Failed;
            ends.push_back(run.EndMs);
            peaks.push_back(run.PeakMb);
            locks.push_back(run.LockMs);
            places = run.Places;
        }
        const std::string players = std::to_string(count) + " players";
        if (!failed.empty()) {
            report.Goal(false, players + ": " + failed);
            continue;
        }
        const Spread end = SpreadOf(ends), peak = SpreadOf(peaks), lock = SpreadOf(locks);
        report.Note(players + ", the caller moved up " + std::to_string(places) +
                    " places: game's end " + Shown(end, "ms", 2) + ", peak memory " +
                    Shown(peak, "MB", 2) + ", kv.dat locked " + Shown(lock, "ms", 2));
        if (count == 1000000) {
            report.Goal(end.Median <= kGoalMs, "game's end at most " + Fixed(kGoalMs, 0) + " ms (" +
                                                   Fixed(end.Median, 2) + " ms)");
            report.Goal(peak.Median <= kGoalMb, "peak memory at most " + Fixed(kGoalMb, 0) +
                                                    " MB (" + Fixed(peak.Median, 2) + " MB)");
            report.Goal(lock.Median <= kGoalLockMs, "kv.dat locked at most " +
                                                        Fixed(kGoalLockMs, 0) + " ms (" +
                                                        Fixed(lock.Median, 2) + " ms)");
        }
        summary += players + " " + Fixed(end.Median, 1) + " ms " + Fixed(peak.Median, 1) +
                   " MB lock " + Fixed(lock.Median, 1) + " ms, ";
        if (count == 1000 || count == 1000000) summary += Views(report, file, count) + " ";
    }
    return report.Summary(summary.substr(0, summary.size() - 2));
}
