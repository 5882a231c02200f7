/*
 * Runs the door from the command tail to the goodbye. RunKivo opens the door, reads the two
 * settings, turns away callers without graphics, then opens the stats file, finds the player and
 * handles a change of month before the menu appears. One Stats object is shared by the menu's
 * actions, and its File.Stage tells the failure handling which part of the call it is in. The menu
 * loop has no exit of its own: a call ends through functions that do not return.
 */
#include "doors/kv/kivo.h"

#include <algorithm>
#include <optional>
#include <string>

#include "doors/kv/bulletin.h"
#include "doors/kv/cells.h"
#include "doors/kv/game.h"
#include "doors/kv/month_rollover.h"
#include "doors/kv/player_stats.h"
#include "doors/kv/press_any_key.h"
#include "doors/kv/record_game.h"
#include "doors/kv/views.h"
#include "kit/base/number_text.h"
#include "kit/platform/os/files.h"
#include "kit/session/caller_line.h"
#include "kit/session/open_door.h"
#include "kit/terminal/display_file.h"
#include "kit/terminal/ending/close_door.h"
#include "kit/terminal/input.h"
#include "kit/terminal/output.h"
#include "kit/terminal/service.h"

namespace kv {
namespace {

struct KivoConfig {
    std::string DataDir;  // ends in a path separator
    int DailyLimit = 0;
};

std::string ConfigLine(kit::Door& door, kit::ConfigFile& file, int number, const char* meaning) {
    std::optional<std::string> line = kit::ReadConfigLine(file);
    if (!line) {
        // The dereference below relies on this call not returning.
        kit::EndWithMessage(door, "Configuration file ( " + file.Path + " ) has no line " +
                                      std::to_string(number) + " (" + meaning + ")!");
    }
    return *line;
}

KivoConfig ReadKivoConfig(kit::Door& door, kit::ConfigFile& file) {
    KivoConfig config;
    // Joined with the system's separator, as the paths are shown and logged.
    config.DataDir = kit::JoinPath(ConfigLine(door, file, 5, "data directory"), "");
    const double limit = kit::NumericValue(ConfigLine(door, file, 6, "daily limit"));
    // Clamped while still a double, so that rounding gets a value that fits: 40000 becomes 32767.
    config.DailyLimit = kit::RoundToInt(std::clamp(limit, -32768.0, 32767.0));
    kit::CloseConfig(file);
    return config;
}

// Marked as not returning, which holds because CloseDoor ends the call. Anything that needs
// closing must be closed before this.
[[noreturn]] void SayGoodbye(kit::Door& door) {
    door.Session.GoodbyeLine1 = ".";
    door.Session.GoodbyeLine2 = ".";
    kit::CloseDoor(door);
}

// Called before the stats file is opened, so a caller turned away here leaves no trace in it.
[[noreturn]] void WithoutGraphics(kit::Door& door) {
    kit::ClearScreen(door);
    kit::MorePrompt(door, 2);
    constexpr const char* kText = "Kivo requires ANSI Graphics Mode to be ON.";
    kit::CentreNext(door, kText);
    kit::DoorPrint(door, kText, 0, 1, 7);
    kit::MorePrompt(door, 6);
    door.Session.ServiceCommand = "PRESS";
    kit::DoorService(door);
    SayGoodbye(door);
}

void ShowFile(kit::Door& door, const std::string& path, float pauseAtEnd) {
    // DisplayFile gets a string of its own, so the caller's path stays as it was.
    std::string name = path;
    kit::DisplayFile(door, name, 0, 0, pauseAtEnd);
}

void LimitScreen(kit::Door& door, int limit) {
    kit::ClearScreen(door);
    kit::MorePrompt(door, 4);
    const std::string played =
        "Sorry, you've played your" + kit::NumberText(limit) + " games today.";
    kit::CentreNext(door, played);
    kit::DoorPrint(door, played, 0, 1, 13);
    kit::MorePrompt(door, 2);
    constexpr const char* kTomorrow = "Please play again tomorrow!";
    kit::CentreNext(door, kTomorrow);
    kit::DoorPrint(door, kTomorrow, 0, 0, 12);
    kit::MorePrompt(door, 10);
    PressAnyKey(door, 11, 0);
}

// The caller's choice from the menu screen; Enter counts as 5.
int MenuChoice(kit::Door& door, const KivoConfig& config) {
    kit::DoorSession& s = door.Session;
    s.BackColour = 0;
    kit::DoorPrint(door, " ", 0, 1, 1);
    kit::ClearScreen(door);
    ShowFile(door, config.DataDir + "kivmenu.scr", 0);

    PlaceCursor(door, 21, 1);
    // Limits the answer to the menu's digits for this one prompt. The full set is put back
    // afterwards, or later prompts would be limited too.
    s.AllowedKeys = "12345";
    kit::DoorGetKey(door,
                    "                        Your Choice [Enter = Quit] ( )?"
                    "\x1b[1D\x1b[1D\x1b[1D",
                    0, -1, 11);
    s.AllowedKeys = s.AllKeys;
    return s.InputLine.empty() ? 5 : static_cast<int>(kit::NumericValue(s.InputLine));
}

void PlayOneGame(kit::Door& door, const KivoConfig& config, Stats& stats) {
    // With a limit of 3, a caller whose PlayedToday is 3 gets the limit screen and returns to the
    // menu.
    if (stats.Caller.PlayedToday == config.DailyLimit) {
        LimitScreen(door, config.DailyLimit);
        return;
    }
    // Stays empty when the score is not above kCountedAbove; such a game is neither recorded nor
    // followed by a report.
    std::optional<GameOutcome> recorded;
    // The callback runs as soon as the game is decided, before the end message waits for Q, so a
    // caller who hangs up at that message has already been recorded. The report has to wait until
    // PlayGame has given up the screen.
    PlayGame(door, config.DataDir, [&](int score) {
        if (score > kCountedAbove) recorded = RecordGame(door, stats, score);
    });
    if (recorded) ShowGameReport(door, stats, *recorded);
}

[[noreturn]] void Leave(kit::Door& door, Stats& stats) {
    // Needs the stats file still open, so it comes before the Close below.
    WriteBulletin(door, stats);
    kit::MorePrompt(door, 1);
    kit::DoorPrint(door, "Returning you to " + door.Session.BoardName + "...", 0, 1, 13);
    kit::PauseSeconds(door, 1);
    // Closed by hand because SayGoodbye does not return to RunKivo, where stats lives.
    stats.File.Close();
    SayGoodbye(door);
}

constexpr const char* kTitle = "KIVO";
constexpr const char* kVersion = "1,0";

}  // namespace

kit::DoorAbout AboutKivo() {
    return {"kv", kTitle, kVersion, 5,
            "  5 the data directory   6 counted games a caller may play per day\n"};
}

void RunKivo(kit::Door& door, std::string_view commandTail) {
    kit::DoorSession& s = door.Session;
    door.Settings.CallerCursorKeys = kCursorKeys;
    kit::ConfigFile file = kit::OpenDoor(door, commandTail);
    s.DoorName = kTitle;
    s.DoorVersion = kVersion;
    const KivoConfig config = ReadKivoConfig(door, file);
    // Checked ahead of everything that draws, since the game places its cursor with ANSI
    // sequences.
    if (s.GraphicsMode == 0) WithoutGraphics(door);

    Stats stats(door);
    OpenStatsFile(door, stats, config.DataDir);
    FindPlayer(door, stats);
    // Done before the first menu, so games and tables are handled only after the month has been
    // dealt with. It comes after OpenStatsFile and FindPlayer, which fill the Stats object it is
    // given.
    MonthRollover(door, stats);
    // From here a failure of kv.dat ends a call under way.
    stats.File.Stage = FailureStage::Session;

    for (;;) {
        // Each round of the menu starts with a fresh count, so errors from one choice do not add
        // to those of the next.
        stats.File.ErrorCount = 0;
        switch (MenuChoice(door, config)) {
            case 1:
                PlayOneGame(door, config, stats);
                break;
            case 2:
                kit::ClearScreen(door);
                ShowFile(door, config.DataDir + "kv.hlp", 1);
                break;
            case 3:
                ShowMyStats(door, stats);
                break;
            case 4:
                ShowHallOfFame(door, stats);
                break;
            case 5:
                // No break is needed, as Leave does not return.
                Leave(door, stats);
            default:
                break;
        }
    }
}

}  // namespace kv
