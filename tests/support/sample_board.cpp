/*
 * Builds the board a door is tested on and the command that starts the door there. The constructor
 * lays down the sample tree and both drop files; DoorCommand() then reads a configuration from
 * that tree, writes a variant naming the chosen drop file and returns arguments to match.
 */
#include "tests/support/sample_board.h"

namespace kit::testing {
namespace {

constexpr const char* kDoor32Sys =
    "2\r\n3\r\n38400\r\nBench BBS\r\n1\r\nFrank Boyd\r\nFrank\r\n10\r\n998\r\n1\r\n1\r\n";

}  // namespace

std::vector<std::string> SampleDoorSysLines() {
    return {"COM1:", "38400", "8",           "1",           "N",        "Y",        "N",
            "N",     "N",     "Frank Boyd",  "Bench City",  "555-0100", "555-0101", "SECRET",
            "10",    "1",     kDropFileDate, "59880",       "998",      "GR",       "25",
            "N",     "1",     "1",           kDropFileDate, "1",        "Z",        "0",
            "0",     "0",     "99999"};
}

const std::string& SampleDoorSys() {
    static const std::string bytes = [] {
        std::string text;
        for (const std::string& line : SampleDoorSysLines())
            text += line + "\r\n";
        return text;
    }();
    return bytes;
}

SampleBoard::SampleBoard(const std::string& samples) {
    dir_.CopyTree(samples);
    // After the copy, so that these bytes replace a drop file of the same name from the samples.
    dir_.WriteFile("DOOR.SYS", SampleDoorSys());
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
    // DOOR32.SYS carries the handle itself; with DOOR.SYS the command line has to.
    if (kind == LineKind::Socket && !door32) command.Argv.push_back("SOCKET=3");
    return command;
}

std::string SampleBoard::WriteConfig(const std::string& name, const std::string& ownLines) const {
    dir_.WriteFile(name, "DOOR.SYS\r\nLantern Hill BBS\r\nWalt\r\nFenner\r\n" + ownLines);
    return name;
}

}  // namespace kit::testing
