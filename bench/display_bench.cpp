// display: a 4 MB CP437/ANSI screen file shown to a caller who reads as fast
// as it can, each run beside a run of cat moving the same file into the same
// kind of line. Through the kit's DisplayFile on STDIO and on a socket, with
// the sysop's console detached and attached (CONSOLE= and a reader), without
// and with UTF8; and through each door's own path: kv's menu screen and ft's
// menu screen, their start-up included, and yl's pager.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/bench_board.h"
#include "bench/support/console_reader.h"
#include "bench/support/fast_reader.h"
#include "bench/support/report.h"
#include "bench/support/screen_art.h"

namespace bench {
namespace {

constexpr std::size_t kFileBytes = 4 << 20;
// yl's pager asks again after 20,000 lines shown without pauses: its story
// is as many lines of the same art.
constexpr std::size_t kStoryLines = 20000;
constexpr const char* kStory = "yl/data/yarns.txt";
constexpr kit::testing::milliseconds kTransferTimeout{120000};
constexpr const char* kConsoles = "Consoles";
// What the caller sees once a showing is over: the bench door's prompt, the
// pager's pause.
constexpr std::string_view kKitMark = "Keys: ";
constexpr std::string_view kPagerMark = "] to continue:";

// The seconds of one showing; nothing when it never completed.
using Showing = std::function<std::optional<double>(const SampleBoard&)>;

// The end mark has come: the seconds from `start`, or from the first byte.
std::optional<double> Took(const Transfer& transfer, std::optional<Instant> start) {
    if (!transfer.Complete || transfer.Bytes == 0) return std::nullopt;
    return Seconds(start.value_or(transfer.First), transfer.Last);
}

// The board as it was before the call: a door writes its drop file back.
void FreshDropFiles(const SampleBoard& board) {
    board.Dir().WriteFile("DOOR.SYS", kit::testing::SampleDoorSys());
}

struct KitShowing {
    LineKind Kind;
    bool Attached;
    bool Utf8;
};

// The kit's DisplayFile in the bench door, started by a key, timed from its
// first byte to the prompt after it as cat is timed from its first byte (how
// soon a door answers a key is the echo benchmark's figure); the console, if
// any, is let in before.
std::optional<double> ShowThroughKit(const SampleBoard& board, const KitShowing& how) {
    FreshDropFiles(board);
    Command command = board.DoorCommand(Program("bench_door"), "bench.cfg", how.Kind);
    if (how.Utf8) command.Argv.push_back("UTF8");
    if (how.Attached) command.Argv.push_back("CONSOLE=" + board.Dir().Path(kConsoles).string());
    CallerLine call(how.Kind, command);
    if (!call.FromProgram().ReadUntil("Go: ")) return std::nullopt;
    std::unique_ptr<ConsoleReader> console;
    if (how.Attached) {
        console = std::make_unique<ConsoleReader>(board.Dir().Path(kConsoles).string());
        if (!console->Attached()) return std::nullopt;
    }
    call.FromProgram().Read(milliseconds(20));  // the colour after the prompt
    call.Send("x");
    const Transfer transfer =
        ReadThrough(call.FromProgram().Fd(), kKitMark, Until::Mark, kTransferTimeout);
    call.Send("\r");
    call.WaitExit();
    return Took(transfer, std::nullopt);
}

// A door from its exec to the prompt after its menu screen.
std::optional<double> ShowMenu(const SampleBoard& board, const std::string& door, LineKind kind) {
    FreshDropFiles(board);
    const Command command = board.DoorCommand(Program(door), door + "/" + door + ".cfg", kind);
    const Instant start = Now();
    CallerLine call(kind, command);
    const Transfer transfer =
        ReadThrough(call.FromProgram().Fd(), MenuPrompt(door), Until::Mark, kTransferTimeout);
    call.HangUp();
    call.WaitExit();
    return Took(transfer, start);
}

// yl's pager showing the story without pauses after the caller's "c", from
// its first byte to the pause after its last line.
std::optional<double> ShowStory(const SampleBoard& board, LineKind kind) {
    FreshDropFiles(board);
    CallerLine call(kind, board.DoorCommand(Program("yl"), "yl/yl.cfg", kind));
    if (!call.FromProgram().ReadUntil(MenuPrompt("yl")) || !call.Send("1\r") ||
        !call.FromProgram().ReadUntil("]es, (n)o, (c)ontinuous")) {
        return std::nullopt;
    }
    call.Send("c");
    const Transfer transfer =
        ReadThrough(call.FromProgram().Fd(), kPagerMark, Until::Mark, kTransferTimeout);
    call.HangUp();
    call.WaitExit();
    return Took(transfer, std::nullopt);
}

// cat of the file into the line, from its first byte or, to stand beside a
// door's start-up, from its exec; read by a caller who looks for the door's
// mark as it reads.
std::optional<double> CatFile(const SampleBoard& board, const std::string& file, LineKind kind,
                              std::string_view mark, bool fromExec) {
    Command command{.Argv = {"cat", file}, .WorkDir = board.Dir().Path().string()};
    if (kind == LineKind::Socket) command.Argv = {"/bin/sh", "-c", "exec cat " + file + " >&3"};
    const Instant start = Now();
    CallerLine call(kind, command);
    const Transfer transfer =
        ReadThrough(call.FromProgram().Fd(), mark, Until::End, kTransferTimeout);
    call.WaitExit();
    return Took(transfer, fromExec ? std::optional(start) : std::nullopt);
}

struct Case {
    std::string Name;
    Showing Door;
    Showing Cat;
    double Goal;  // the least ratio to cat
    std::size_t Bytes = kFileBytes;
};

std::vector<Case> Cases(std::size_t storyBytes) {
    std::vector<Case> cases;
    for (const LineKind kind : {LineKind::Pipes, LineKind::Socket}) {
        const std::string line = LineName(kind);
        const Showing cat = [kind](const SampleBoard& b) {
            return CatFile(b, "art.ans", kind, kKitMark, false);
        };
        for (const bool attached : {false, true}) {
            for (const bool utf8 : {false, true}) {
                const KitShowing how{kind, attached, utf8};
                cases.push_back({"DisplayFile on " + line + (attached ? ", console attached" : "") +
                                     (utf8 ? ", UTF8" : ""),
                                 [how](const SampleBoard& b) { return ShowThroughKit(b, how); },
                                 cat, attached || utf8 ? 0.3 : 0.5});
            }
        }
        for (const std::string door : {"kv", "ft"}) {
            cases.push_back({door + "'s menu screen with its start-up on " + line,
                             [door, kind](const SampleBoard& b) { return ShowMenu(b, door, kind); },
                             [door, kind](const SampleBoard& b) {
                                 return CatFile(b, "art.ans", kind, MenuPrompt(door), true);
                             },
                             0.5});
        }
        cases.push_back(
            {"yl's pager, continuous, on " + line,
             [kind](const SampleBoard& b) { return ShowStory(b, kind); },
             [kind](const SampleBoard& b) { return CatFile(b, kStory, kind, kPagerMark, false); },
             0.5, storyBytes});
    }
    return cases;
}

// The first lines of the art, each with its line end.
std::string FirstLines(const std::string& art, std::size_t lines) {
    std::size_t end = 0;
    for (std::size_t line = 0; line < lines && end != std::string::npos; ++line)
        end = art.find('\n', end + (line > 0 ? 1 : 0));
    return end == std::string::npos ? art : art.substr(0, end + 1);
}

}  // namespace
}  // namespace bench

// With an argument, only the cases whose names hold it are run.
int main(int argc, char** argv) {
    using namespace bench;
    const std::string only = argc > 1 ? argv[1] : "";
    Report report("display",
                  "a 4 MB CP437/ANSI screen file to a caller reading flat out, beside "
                  "cat of it into the same line; MB/s, median (min-max) of " +
                      std::to_string(kMinimumRuns) + " runs");
    const std::string art = ScreenArt(kFileBytes);
    SampleBoard board(SamplesDir());
    board.Dir().WriteFile("art.ans", art);
    board.Dir().WriteFile("kv/data/kivmenu.scr", art);
    board.Dir().WriteFile("ft/data/ft.scr", art);
    const std::string story = FirstLines(art, kStoryLines);
    board.Dir().WriteFile(kStory, story);
    std::filesystem::create_directory(board.Dir().Path(kConsoles));
    board.WriteConfig("bench.cfg", "art.ans\r\n");

    std::optional<double> worstDetached, worstOther;
    for (const Case& c : Cases(story.size())) {
        if (c.Name.find(only) == std::string::npos) continue;
        std::vector<double> door, cat;
        for (int run = 0; run < kMinimumRuns; ++run) {
            const std::optional<double> toDoor = c.Door(board);
            const std::optional<double> toCat = c.Cat(board);
            if (!toDoor || !toCat) break;
            door.push_back(static_cast<double>(c.Bytes) / 1e6 / *toDoor);
            cat.push_back(static_cast<double>(c.Bytes) / 1e6 / *toCat);
        }
        if (door.size() < static_cast<std::size_t>(kMinimumRuns)) {
            report.Goal(false, c.Name + " completes every run");
            continue;
        }
        const Spread doorSpread = SpreadOf(door), catSpread = SpreadOf(cat);
        report.Measured(c.Name, doorSpread, "cat", catSpread, "MB/s", 1);
        const double ratio = doorSpread.Median / catSpread.Median;
        report.AtLeast(c.Name, ratio, c.Goal);
        std::optional<double>& worst = c.Goal == 0.5 ? worstDetached : worstOther;
        worst = std::min(worst.value_or(ratio), ratio);
    }
    // A name that picks out no case gives no ratio.
    const auto shown = [](const std::optional<double>& ratio) {
        return ratio ? Fixed(*ratio, 2) : std::string("-");
    };
    return report.Summary("worst ratio to cat, console detached " + shown(worstDetached) +
                          " (goal 0.50), attached or UTF8 " + shown(worstOther) + " (goal 0.30)");
}
