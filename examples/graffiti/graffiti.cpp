// Graffiti: a wall that every node of the board shares. A caller reads the
// last lines callers wrote on it, may add one, and leaves.
//
// Configuration (graffiti.cfg), one item a line:
//   1-4  the drop file, the board's name, the sysop's first and last name
//   5    the wall file, shared by every node

#include <doorkit/kit.h>

namespace {

constexpr std::size_t kWallLines = 10;  // the wall keeps the last ten
constexpr int kLineWidth = 60;          // the most a caller writes at once
constexpr char kWrite = 'W';

const kit::Paint kTitle(kit::Colour::Yellow, kit::Colour::Blue);
constexpr kit::Colour kScrawl = kit::Colour::LightGreen;
constexpr kit::Colour kQuiet = kit::Colour::Grey;
constexpr kit::Colour kAsk = kit::Colour::White;
constexpr kit::Colour kTrouble = kit::Colour::LightRed;

void ShowWall(kit::Door& door, const std::string& wall) {
    kit::ClearScreen(door);
    kit::PrintLine(door, kit::Format(" The graffiti wall of {} ", door.Session.BoardName), kTitle);
    kit::NewLines(door);
    const std::vector<std::string> lines = kit::LastLines(wall, kWallLines);
    if (lines.empty()) kit::PrintLine(door, "Nothing is written here yet.", kQuiet);
    // What callers wrote is shown as they wrote it, and harms no screen.
    for (const std::string& line : lines)
        kit::PrintLine(door, kit::Literal(kit::SafeToShow(line)), kScrawl);
    kit::NewLines(door);
    kit::PrintLine(door, kit::Format("{} minutes left", kit::TimeRemaining(door).count()), kQuiet);
}

// Adds the caller's line to the wall, whatever other nodes write at the same
// moment; what to tell the caller when it could not be done.
std::string_view Write(kit::Door& door, const std::string& wall) {
    const std::string line = kit::TrimText(kit::StripCodes(
        kit::ReadLine(door, {.Prompt = "Your line: ", .Width = kLineWidth, .PromptPaint = kAsk})));
    if (line.empty()) return {};
    const std::string entry = door.Session.UserName + ": " + line + "\r\n";
    switch (kit::UpdateWhole(door, wall, [&](std::string& text) {
        text += entry;
        kit::KeepLastLines(text, kWallLines);
    })) {
        case kit::FileWait::TimedOut:
            return "The wall is busy on another node: try again in a moment.";
        case kit::FileWait::SysopStopped:
            return "The sysop stopped your writing.";
        case kit::FileWait::Failed:
            return "The wall cannot be written just now; the sysop's log says why.";
        default:
            // Done; or the caller left or ran out of time, which ends the
            // call at the next print as at every prompt.
            return {};
    }
}

void RunGraffiti(kit::Door& door, std::string_view commandTail) {
    kit::ConfigFile config = kit::OpenDoor(door, commandTail);
    const std::string wall = kit::ReadConfigLine(config).value_or("graffiti.txt");
    kit::CloseConfig(config);
    door.Session.DoorName = "Graffiti";
    door.Session.DoorVersion = "1.0";
    door.Session.GoodbyeLine1 = "Thanks for dropping by the wall, @FIRST@.";

    std::string_view trouble;
    for (;;) {
        ShowWall(door, wall);
        if (!trouble.empty()) kit::PrintLine(door, trouble, kTrouble);
        if (kit::HotKey(door, "[W]rite a line, [Q]uit: ", "WQ\r", kAsk) != kWrite) break;
        trouble = Write(door, wall);
    }
    kit::CloseDoor(door);
}

}  // namespace

int main(int argc, char** argv) {
    const kit::DoorAbout about{"graffiti", "Graffiti", "1.0", 0,
                               "  5 the wall file, shared by every node\n"};
    return kit::DoorMain(argc, argv, about, RunGraffiti);
}
