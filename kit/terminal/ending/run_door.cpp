#include "kit/terminal/ending/run_door.h"

#include <exception>

#include "kit/session/caller_line.h"
#include "kit/session/door_log.h"
#include "kit/session/local_output.h"
#include "kit/terminal/ending/close_door.h"

namespace kit {
namespace {

// How long a refusal waits for the caller's side to take its message.
constexpr int kRefusalDrainSeconds = 5;

void ShowRefusal(Door& door, const StartupRefusal& refusal) {
    for (const FailureLine& line : refusal.Lines) {
        if (line.Colour != kKeepColour) LocalColour(door, static_cast<float>(line.Colour), 0);
        LocalPrint(door, line.Text, 1);
        TellUnseenSysop(door, line.Text);
    }
}

// A start-up that fails once the caller's line is open tells the caller
// too: the caller the board put through sees why no door came, not a blank
// flash. No screen of the door's follows, so the type-ahead and the
// caller's window are no concern.
void TellCaller(Door& door, const StartupRefusal& refusal) {
    ComModemFlags flags{};
    const bool open = door.Session.BaudRate > 1 &&
                      door.Com.ComModemStatus(PortNumber(door), flags) == kComOk && flags[0] != 0;
    if (!open) return;
    std::string text;
    for (const FailureLine& line : refusal.Lines)
        text += line.Text + "\r\n";
    door.CallerLine.FirstScreenSent = true;
    try {
        SendRemote(door, text);
        DrainOutput(door, kRefusalDrainSeconds);
    } catch (const CarrierLoss&) {
        // Gone before it was told.
    }
}

// The message and its cause (the lines in the message's colour; the
// examples that follow some are for the screen only).
void LogRefusal(Door& door, const StartupRefusal& refusal) {
    if (refusal.Lines.empty()) return;
    std::string text = refusal.Lines.front().Text;
    for (std::size_t i = 1; i < refusal.Lines.size(); ++i) {
        if (refusal.Lines[i].Colour == refusal.Lines.front().Colour)
            text += " - " + refusal.Lines[i].Text;
    }
    LogEvent(door, "start-up failure: " + text);
}

}  // namespace

std::string JoinArguments(int argc, char** argv) {
    std::string tail;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) tail += ' ';
        tail += argv[i];
    }
    return tail;
}

std::optional<int> RunUntilEnd(Door& door, const std::function<void()>& part) {
    try {
        try {
            part();
            return std::nullopt;
        } catch (const CarrierLoss&) {
            // A caller who hangs up during a time-up or the sysop's F8
            // ended that way.
            if (door.Ending == CallEnding::Normal) door.Ending = CallEnding::CarrierLost;
            CloseDoor(door);
        } catch (const StartupRefusal& refusal) {
            // Nothing was taken from the board yet: nothing goes back.
            ShowRefusal(door, refusal);
            TellCaller(door, refusal);
            LogRefusal(door, refusal);
            TellLogPlace(door);
            return kExitStartupFailure;
        } catch (const std::exception& error) {
            // A fault of the program or the kit still gives the board its
            // caller, its drop file and its busy file back.
            const std::string text = std::string("Door error: ") + error.what();
            LocalColour(door, 12, 0);
            LocalPrint(door, text, 1);
            TellUnseenSysop(door, text);
            LogEvent(door, text);
            TellLogPlace(door);
            door.Ending = CallEnding::Error;
            CloseDoor(door);
        }
    } catch (const DoorExit& exit) {
        return exit.Code;
    }
}

int RunDoor(Platform& os, const DoorAbout& about, std::string_view commandTail,
            DoorProgram program) {
    Door door(os);
    door.About = about;
    const int code = RunUntilEnd(door, [&] {
                         program(door, commandTail);
                         CloseDoor(door);
                     }).value_or(0);
    os.Sysop().Show(door.Screen.Image(), true);
    return code;
}

}  // namespace kit
