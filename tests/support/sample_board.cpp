/*
 * Lays out a scratch copy of a board with both drop files beside it, then builds the command line
 * that starts a door against it. The constructor must have copied the tree before DoorCommand()
 * can read a configuration from it and derive a variant for the chosen line.
 */
#include "tests/support/sample_board.h"

namespace kit::testing {
namespace {

constexpr const char* kDoorSys =
    "COM1:\r\n38400\r\n8\r\n1\r\nN\r\nY\r\nN\r\nN\r\nN\r\nFrank Boyd\r\nBench City\r\n"
    "555-0100\r\n555-0101\r\nSECRET\r\n10\r\n1\r\n01-01-2025\r\n59880\r\n998\r\nGR\r\n25\r\n"
    "N\r\n1\r\n1\r\n01-01-2025\r\n1\r\nZ\r\n0\r\n0\r\n0\r\n99999\r\n";

constexpr const char* kDoor32Sys =
    "2\r\n3\r\n38400\r\nBench BBS\r\n1\r\nFrank Boyd\r\nFrank\r\n10\r\n998\r\n1\r\n1\r\n";

}  // namespace

const char* SampleDoorSys() {
    return kDoorSys;
}

SampleBoard::SampleBoard(const std::string& samples) {
    dir_.CopyTree(samples);
    dir_.WriteFile("DOOR.SYS", kDoorSys);
    dir_.WriteFile("DOOR32.SYS", kDoor32Sys);
}

Command SampleBoard::DoorCommand(const std::string& program, const std::string& config,
                                 LineKind kind, DropFile drop) const {
    const bool door32 = kind == LineKind::Socket && drop == DropFile::OfTheLine;
    const std::string dropFile = door32 ? "DOOR32.SYS" : "DOOR.SYS";
    std::string text = *dir_.ReadFile(config);
    text.replace(0, text.find("\r\n"), dropFile);
    const std::string copy = config + "." + dropFile;
    dir_.WriteFile(copy, text);

    Command command{.Argv = {program, copy}, .WorkDir = dir_.Path().string()};
    if (kind == LineKind::Pipes) command.Argv.push_back("STDIO");
    // DOOR.SYS describes a COM port, so the socket handle has to come from the keyword.
    if (kind == LineKind::Socket && !door32) command.Argv.push_back("SOCKET=3");
    return command;
}

std::string SampleBoard::WriteConfig(const std::string& name, const std::string& ownLines) const {
    dir_.WriteFile(name, "DOOR.SYS\r\nLantern Hill BBS\r\nWalt\r\nFenner\r\n" + ownLines);
    return name;
}

}  // namespace kit::testing
