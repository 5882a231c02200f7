#pragma once
// A drop file in a directory of its own, and a door set up as OpenDoor
// leaves it just before the reader runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/session/line_request.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_door.h"

namespace kit::testing {

class DropFileTest : public ::testing::Test {
protected:
    // Puts the bytes into the directory under `name` and makes it the
    // session's drop file.
    void Place(std::string_view name, std::string_view bytes);
    // Runs the reader of `kind`; the exit code when the door ended.
    std::optional<int> Read(std::string_view kind);
    // Places the file and reads it; the test fails when the door ended.
    void ReadAs(std::string_view kind, std::string_view name, std::string_view bytes);
    // Gives the file back as CloseDoor does.
    void WriteBack();

    // The drop file's bytes now.
    std::string Bytes() const;
    // The drop file's lines now, each required to end in CR LF.
    std::vector<std::string> CrLfLines() const;
    // True when some row of the local screen shows the text.
    bool ScreenShows(std::string_view text) const;

    TestDoor t;
    DoorSession& s = t.s;
    // What the command line asked of the caller's line.
    LineRequest line;
    TempDir dir;
    std::string path;
};

// The line a keyword names: its kind, and a socket's descriptor.
LineChoice Keyword(LineChoice::Kind kind, int fd = -1);

// Text lines joined with CR LF, each line ended.
std::string CrLf(const std::vector<std::string>& lines);
// Text lines joined with LF only.
std::string Lf(const std::vector<std::string>& lines);

}  // namespace kit::testing
