/*
 * Lays out a small board on disk and drives the whole door against it. The constructor leaves a
 * configuration, a data directory and a caller file in place, so a test rewrites just the part it
 * is about before it calls Run. The screen helpers then search what the run left on the local
 * screen.
 */
#include "tests/doors/yl/loom_board.h"

#include "doors/yl/yarnloom.h"

namespace yl::testing {

namespace fs = std::filesystem;

LoomBoard::LoomBoard() {
    fs::create_directory(Data);
    WriteConfig();
    // Level 10 lies below the default sysop level of 100, so a board left as built has an ordinary
    // caller.
    WriteCaller("10");
}

void LoomBoard::WriteConfig(const std::vector<std::string>& ownLines) {
    std::vector<std::string> lines = {"DOOR.SYS", kBoardName, "Walt", "Fenner"};
    lines.insert(lines.end(), ownLines.begin(), ownLines.end());
    Write("yl.cfg", Lines(lines));
}

void LoomBoard::WriteConfig(const std::string& sysopLevel) {
    WriteConfig({Data.string(), CallerPath.string(), sysopLevel});
}

void LoomBoard::WriteCaller(const std::vector<std::string>& lines) {
    Write("caller.txt", Lines(lines));
}

void LoomBoard::WriteCaller(const std::string& level) {
    WriteCaller({"NODE 1", kCallerName, "Kettering, OH", level});
}

std::optional<int> LoomBoard::Run(kit::testing::TestDoor& t, const std::string& keys) const {
    // The log-on name is in capitals, unlike kCallerName in the caller file, so a test can tell
    // which of the two the door credited.
    t.SysopTypes("ROSA MARLOWE\rY\r" + keys);
    return t.Run([&] { RunYarnloom(t.door, ConfigPath.string() + " LOCAL"); });
}

std::optional<std::string> LoomBoard::Read(const std::string& name) const {
    if (fs::is_directory(Dir / name)) return std::nullopt;
    return Temp.ReadFile(name);
}

void LoomBoard::Write(const std::string& name, const std::string& bytes) const {
    Temp.WriteFile(name, bytes);
}

bool LoomBoard::Exists(const std::string& name) const {
    return fs::exists(Dir / name);
}

int RowWith(const kit::testing::TestDoor& t, const std::string& text) {
    for (int row = 1; row <= 23; ++row) {
        if (t.Row(row).find(text) != std::string::npos) return row;
    }
    return 0;
}

bool ScreenHolds(const kit::testing::TestDoor& t, const std::string& text) {
    std::string screen;
    // Rows are joined with nothing between them, so a text cut at column 80 goes on at column 1 of
    // the next row.
    for (int row = 1; row <= 23; ++row) {
        for (int column = 1; column <= 80; ++column)
            screen += t.Character(row, column);
    }
    return screen.find(text) != std::string::npos;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

}  // namespace yl::testing
