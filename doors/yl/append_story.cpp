#include "doors/yl/append_story.h"

#include "kit/platform/os/files.h"
#include "kit/session/door_log.h"
#include "kit/terminal/output.h"

namespace yl {
namespace {

constexpr const char* kLineEnd = "\r\n";

// What the contribution adds to the story.
std::string StoryText(const Contribution& lines) {
    std::string text;
    for (int i = 1; i <= kContributionLines; ++i) {
        text += lines.Slot(i) + kLineEnd;
        // Slot 12 is tested first, so overflow slot 13 is not looked at. With "a" in slot 1 and
        // the rest empty, slot 2 is still written before the loop stops.
        if (i == kContributionLines || (lines.Slot(i).empty() && lines.Slot(i + 1).empty())) break;
    }
    return text + kLineEnd;
}

// The whole text appended; a file that cannot take it is said in the door
// log with why.
bool Append(kit::Door& door, const std::string& path, std::string_view text) {
    const kit::Written written = kit::AppendWhole(path, text, kit::Links::Refuse);
    if (!written) kit::LogEvent(door, "Could not append to " + kit::WithReason(path, written.Why));
    return static_cast<bool>(written);
}

}  // namespace

void AppendStory(kit::Door& door, const LoomSetup& loom, const Contribution& lines) {
    const std::string text = StoryText(lines);
    if (!Append(door, loom.StoryPath, text)) {
        kit::DoorPrint(door, "Sorry, your lines could not be saved!", 0, 1, 4);
        return;
    }
    if (!Append(door, loom.LogPath, loom.CallerName + kLineEnd + text)) {
        kit::DoorPrint(door, "Your lines are in the story, but the log could not be written!", 0, 1,
                       4);
    }
}

}  // namespace yl
