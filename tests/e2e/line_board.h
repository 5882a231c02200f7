#pragma once
// A board for the line tests: the kit's demo door with its configuration,
// a screen file and a DOOR.SYS for a remote caller in a scratch directory,
// started as a Linux board starts a door on the line of its choice.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace kit::testing {

inline const std::string kDemo = std::string(DOORKIT_BIN_DIR) + "/kit_demo";

class LineBoard {
public:
    // The screen file has `screenLines` lines; beyond 23 the caller gets a
    // page pause.
    explicit LineBoard(int screenLines = 3) {
        dir.WriteFile("demo.cfg",
                      "DOOR.SYS\r\nTest Board\r\nSam\r\nSysop\r\nscreen.txt\r\n"
                      "Returning you to @BOARDNAME@ . . . Please wait . . .\r\n");
        std::string screen;
        for (int i = 1; i <= screenLines; ++i)
            screen += "Screen line " + std::to_string(i) + "\r\n";
        dir.WriteFile("screen.txt", screen);
        const std::vector<std::string> lines = {
            "COM1:",    "38400",    "8",           "1",        "N",        "Y",      "N",   "N",
            "N",        "JANE DOE", "Springfield", "555-0100", "555-0101", "SECRET", "20",  "5",
            "01-01-26", "3600",     "60",          "GR",       "25",       "N",      "1",   "1",
            "12-31-99", "7",        "Z",           "0",        "0",        "0",      "9999"};
        for (const std::string& line : lines)
            dropFile += line + "\r\n";
        dir.WriteFile("DOOR.SYS", dropFile);
    }

    // The demo door with the given line keywords after its configuration.
    Command Door(std::vector<std::string> keywords, std::vector<InheritedFd> inherited = {}) const {
        Command command{.Argv = {kDemo, "demo.cfg"}, .WorkDir = dir.Path().string()};
        command.Argv.insert(command.Argv.end(), keywords.begin(), keywords.end());
        command.Inherited = std::move(inherited);
        return command;
    }

    bool Busy() const { return std::filesystem::exists(dir.Path("kitdemo.bsy")); }
    // The door wrote the file again (the minutes left and the toggles),
    // in the board's own form.
    bool DropFileGivenBack() const {
        const std::optional<std::string> now = dir.ReadFile("DOOR.SYS");
        return dir.WrittenSince("DOOR.SYS") && now && now->starts_with("COM1:\r\n38400\r\n");
    }

    TempDir dir;
    std::string dropFile;
};

}  // namespace kit::testing
