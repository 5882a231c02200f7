#include "tests/doors/yl/loom_board.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "doors/yl/yarnloom.h"

namespace yl::testing {

namespace fs = std::filesystem;

LoomBoard::LoomBoard() {
    std::string name = (fs::temp_directory_path() / "ylb.XXXXXX").string();
    Dir = ::mkdtemp(name.data());
    Data = Dir / "data";
    fs::create_directory(Data);
    ConfigPath = Dir / "yl.cfg";
    CallerPath = Dir / "caller.txt";
    WriteConfig();
    WriteCaller("10");
}

LoomBoard::~LoomBoard() {
    std::error_code ignored;
    fs::remove_all(Dir, ignored);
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
    t.door.CommandTail = ConfigPath.string() + " LOCAL";
    t.SysopTypes("ROSA MARLOWE\rY\r" + keys);
    return t.Run([&] { RunYarnloom(t.door); });
}

std::optional<std::string> LoomBoard::Read(const std::string& name) const {
    std::ifstream in(Dir / name, std::ios::binary);
    if (!in || fs::is_directory(Dir / name)) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void LoomBoard::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Dir / name, std::ios::binary) << bytes;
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

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

}  // namespace yl::testing
