#pragma once
// A board for Yarnloom in a temporary directory: the configuration, the
// caller information file and the data directory, and a way to run the
// whole door on it with the sysop's keys.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/test_door.h"

namespace yl::testing {

inline constexpr const char* kBoardName = "Lantern Test BBS";
inline constexpr const char* kCallerName = "Rosa Marlowe";
inline constexpr const char* kLeaving = "Returning you to Lantern Test BBS...";

class LoomBoard {
public:
    LoomBoard();

    // Configuration lines 5 onwards (the kit's four lines come first).
    void WriteConfig(const std::vector<std::string>& ownLines);
    // Lines 5-7 pointing at this board, with the given sysop level line.
    void WriteConfig(const std::string& sysopLevel = "100");
    void WriteCaller(const std::vector<std::string>& lines);
    void WriteCaller(const std::string& level);

    // Runs the door in local mode: the local log-on's two answers, then `keys`.
    std::optional<int> Run(kit::testing::TestDoor& t, const std::string& keys) const;

    // The file's bytes, or nothing when it does not exist or is a directory.
    std::optional<std::string> Read(const std::string& name) const;
    void Write(const std::string& name, const std::string& bytes) const;
    bool Exists(const std::string& name) const;

    kit::testing::TempDir Temp;  // first: the paths below lie in it
    const std::filesystem::path Dir = Temp.Path();
    const std::filesystem::path Data = Dir / "data";
    const std::filesystem::path ConfigPath = Dir / "yl.cfg";
    const std::filesystem::path CallerPath = Dir / "caller.txt";
};

// The local screen row (1-23) that holds the text, or 0.
int RowWith(const kit::testing::TestDoor& t, const std::string& text);
// True when the text stands on the local screen, even wrapped over rows.
bool ScreenHolds(const kit::testing::TestDoor& t, const std::string& text);

// The lines, each ended with CR LF.
std::string Lines(const std::vector<std::string>& lines);

}  // namespace yl::testing
