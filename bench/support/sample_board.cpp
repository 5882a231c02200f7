#include "bench/support/sample_board.h"

#include <stdexcept>

namespace bench {
namespace {

// DOOR.SYS of a board that ran the door on COM1 at 38400: an ANSI caller
// with 998 minutes left.
constexpr const char* kDoorSys =
    "COM1:\r\n38400\r\n8\r\n1\r\nN\r\nY\r\nN\r\nN\r\nN\r\nFrank Boyd\r\nBench City\r\n"
    "555-0100\r\n555-0101\r\nSECRET\r\n10\r\n1\r\n01-01-2025\r\n59880\r\n998\r\nGR\r\n25\r\n"
    "N\r\n1\r\n1\r\n01-01-2025\r\n1\r\nZ\r\n0\r\n0\r\n0\r\n99999\r\n";

// DOOR32.SYS: a telnet socket on handle 3, the same caller.
constexpr const char* kDoor32Sys =
    "2\r\n3\r\n38400\r\nBench BBS\r\n1\r\nFrank Boyd\r\nFrank\r\n10\r\n998\r\n1\r\n1\r\n";

std::string DropFileName(LineKind kind) {
    return kind == LineKind::Pipes ? "DOOR.SYS" : "DOOR32.SYS";
}

}  // namespace

std::string Program(const std::string& name) {
    return std::string(DOORKIT_BIN_DIR) + "/" + name;
}

std::string SourcePath(const std::string& relative) {
    return std::string(DOORKIT_SOURCE_DIR) + "/" + relative;
}

const char* MenuPrompt(const std::string& door) {
    // As the bytes come: colour changes split "Selection" from the rest.
    if (door == "yl" || door == "ft") return "(Enter = Exit)";
    if (door == "kv") return "Your Choice [Enter = Quit] ( )?";
    throw std::invalid_argument("no door " + door);
}

SampleBoard::SampleBoard() {
    dir_.CopyTree(SourcePath("samples"));
    dir_.WriteFile("DOOR.SYS", kDoorSys);
    dir_.WriteFile("DOOR32.SYS", kDoor32Sys);
}

Command SampleBoard::DoorCommand(const std::string& program, const std::string& config,
                                 LineKind kind) const {
    // The sample's own first line names its door's DOOR.SYS: this copy names
    // the drop file of the line instead.
    std::string text = *dir_.ReadFile(config);
    text.replace(0, text.find("\r\n"), DropFileName(kind));
    const std::string copy = config + "." + DropFileName(kind);
    dir_.WriteFile(copy, text);

    Command command{.Argv = {Program(program), copy}, .WorkDir = dir_.Path().string()};
    if (kind == LineKind::Pipes) command.Argv.push_back("STDIO");
    return command;
}

std::string SampleBoard::WriteConfig(const std::string& name, const std::string& ownLines) const {
    dir_.WriteFile(name, "DOOR.SYS\r\nLantern Hill BBS\r\nWalt\r\nFenner\r\n" + ownLines);
    return name;
}

}  // namespace bench
