#include "doors/ft/headline.h"

#include "doors/ft/ask.h"
#include "doors/ft/box.h"
#include "doors/ft/compose.h"
#include "doors/ft/counters.h"
#include "doors/ft/deliver.h"
#include "doors/ft/locked_file.h"
#include "doors/ft/recipients.h"
#include "kit/base/text.h"
#include "kit/drivers/dos_helpers.h"
#include "kit/platform/os/clock.h"
#include "kit/platform/os/files.h"
#include "kit/session/door_log.h"
#include "kit/terminal/output.h"

namespace ft {
namespace {

constexpr std::string_view kNewsName = "BBSNEWS.BBS";

// The item's box with the trailing codes of its place: the news file gets
// the clear-screen and More codes, the log only the break codes.
std::string HeadlineBox(const Message& message, std::string_view sender, std::string_view date,
                        bool forNews) {
    std::string bytes;
    if (forNews) {
        bytes = "@BREAKOFF@@CLS@@X70";  // the top line follows on the same line
    } else {
        AddLine(bytes, "@BREAKOFF@@X70");
    }
    AddLine(bytes, TopLine());
    AddLine(bytes, HeadlineTitle(sender, date));
    AddLine(bytes, JointLine());
    bytes += TextRows(message, true);
    AddLine(bytes, Footer(true));
    if (forNews) {
        AddLine(bytes, BottomLine() + "@X20");
        AddLine(bytes, "@BREAKON@@MORE@@X02");
    } else {
        AddLine(bytes, BottomLine() + "@X00");
        AddLine(bytes, "@BREAKON@");
        AddLine(bytes, "@MORE@");
    }
    return bytes;
}

// The lines of the news file as it stands, each ended with CR LF; a CP437
// end-of-file character ends the news.
std::string OldNews(std::string_view bytes) {
    std::string lines;
    for (const std::string& line : kit::SplitLines(bytes.substr(0, bytes.find('\x1a'))))
        AddLine(lines, line);
    return lines;
}

}  // namespace

bool PlaceOnTop(kit::Door& door, const std::string& news, const std::string& item, bool append) {
    auto file = LockWhole(door, news);
    if (!file) return false;
    std::string bytes = item;
    if (append) {
        const std::optional<std::string> old = ReadLocked(*file);
        if (!old) return false;
        bytes += OldNews(*old);
    }
    // Renamed into place while the old file's lock is held: a node waiting
    // for that lock finds the new file at the path and reads that.
    const kit::Written written = kit::ReplaceWhole(news, bytes);
    if (!written) kit::LogEvent(door, "Could not write " + kit::WithReason(news, written.Why));
    return static_cast<bool>(written);
}

void PostHeadline(kit::Door& door, FtState& state) {
    kit::ClearScreen(door);
    kit::DoorPrint(door, state.Banner, 0, 1, 14);
    kit::MorePrompt(door, 1);
    kit::DoorPrint(door, "The following message will Overwrite or Append to the top of", 0, 1, 12);
    kit::DoorPrint(door, "your BBSNEWS.BBS file.", 1, 1, 12);
    kit::MorePrompt(door, 1);
    const std::string go = AskKey(door, state, "YyNn", "Continue (Y/N)", " (Enter = No) ", 12, 12);
    if (go.empty() || go == "N" || go == "n") return;

    const std::string sender = AskAlias(door, state);
    kit::MorePrompt(door, 2);
    std::string mode = kit::UpperCase(
        AskKey(door, state, "OoAa", "[O]verwrite, [A]ppend? ", "(Default = A)", 11, 11));
    if (mode.empty()) mode = "A";

    kit::ClearScreen(door);
    const Message message = ComposeMessage(door, state);
    if (message.Abandoned) return;

    // The finished item is posted before anything more is shown, so that a
    // caller who hangs up now loses nothing.
    const std::string news = DataFile(state, kNewsName);
    const std::string date = kit::DateText(door.Os.Time());
    const bool posted =
        PlaceOnTop(door, news, HeadlineBox(message, sender, date, true), mode == "A");
    if (posted) {
        AppendToLog(door, state, HeadlineBox(message, sender, date, false));
        CountDelivery(door, state);
    }

    kit::ClearScreen(door);
    kit::DoorPrint(door, state.Banner, 0, 1, 14);
    kit::MorePrompt(door, 1);
    kit::DoorPrint(door, "Sending Headline! from " + sender + " to: " + news, 0, 1, 10);
    if (!posted) kit::DoorPrint(door, "Sorry, the Headline could not be posted!", 0, 1, 12);
}

}  // namespace ft
