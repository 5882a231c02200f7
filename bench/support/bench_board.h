#pragma once
// Where the benchmarks find the built programs and the sample board, and
// the names they use from the test harness.

#include <string>

#include "tests/support/caller_line.h"
#include "tests/support/sample_board.h"

namespace bench {

using kit::testing::CallerLine;
using kit::testing::Command;
using kit::testing::LineKind;
using kit::testing::LineName;
using kit::testing::milliseconds;
using kit::testing::SampleBoard;

// A built program by name.
std::string Program(const std::string& name);
// The checkout's sample board, for SampleBoard to copy.
std::string SamplesDir();
// Bytes of the menu prompt each door waits at: "yl", "ft" or "kv".
const char* MenuPrompt(const std::string& door);

}  // namespace bench
