#pragma once
// What the Kivo unit tests share besides kv.dat's bytes and the game's keys:
// the data directory of a test, the sample board's screens, the screen read
// back as text.

#include <string>

#include "tests/doors/kv/kv_dat_bytes.h"
#include "tests/doors/kv/peg_moves.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_door.h"

namespace kv::testing {

inline std::string Blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Rows 1 to 23 of the local screen, each ended by a line feed.
std::string ScreenText(const kit::testing::TestDoor& t);

// The directory as the game's data directory, with its separator.
std::string DataDir(const kit::testing::TempDir& dir);

using kit::testing::InDirectory;

// The sample board's data directory, with its screens.
std::string SampleDataDir();

}  // namespace kv::testing
