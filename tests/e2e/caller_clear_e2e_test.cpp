// The doors' clears on an ANSI caller's terminal that passes over a form
// feed, as xterm and every UTF-8 terminal do: each clear leaves the screen
// empty, so no picture is painted over the last.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/doors/kv/peg_moves.h"
#include "tests/e2e/door_call.h"
#include "tests/support/terminal_session.h"

namespace kit::testing {
namespace {

constexpr std::string_view kClear = "\f\x1b[2J\x1b[H";

struct Visit {
    const char* Name;
    const char* Door;
    std::vector<Step> Steps;  // ending with the door's goodbye
};

const std::vector<Visit> kVisits = {
    {"Kv",
     "kv",
     {{"Your Choice [Enter = Quit] ( )?", "1"},
      {"..00..01..02..", kv::testing::JumpKeys(kv::testing::CentreSolution())},
      {"Press [Q] to continue.", "Q"},
      {"Press any key to continue...", " "},
      {"Your Choice [Enter = Quit] ( )?", "4"},
      {"Rank by (1) This Month or (2) All-time?", "2"},
      {"Press any key to continue...", " "},
      {"Your Choice [Enter = Quit] ( )?", "\r"},
      {"Returning you to", ""}}},
    {"Yl",
     "yl",
     {{"Selection (Enter = Exit)", "1\r"},
      {"more...", "n"},
      {"Press [ANY KEY] to continue:", " "},
      {"Selection (Enter = Exit)", "\r"},
      {"Returning you to", ""}}},
};

class CallerClears : public ::testing::TestWithParam<Visit> {};

TEST_P(CallerClears, LeaveTheScreenEmptyBeforeTheNextPicture) {
    const Visit& visit = GetParam();
    SampleBoard board(std::string(DOORKIT_SOURCE_DIR) + "/samples");
    TerminalSession term(board.DoorCommand(BuiltProgram(visit.Door),
                                           std::string(visit.Door) + "/" + visit.Door + ".cfg",
                                           LineKind::Pipes, DropFile::DoorSys));
    for (const Step& step : visit.Steps) {
        ASSERT_TRUE(term.WaitForText(step.Shows)) << step.Shows << "\n" << term.Dump();
        term.Send(step.Keys);
    }
    EXPECT_EQ(term.WaitForExit(), ExitStatus::Exited(0));

    // The call again on a fresh screen, looked at after each clear.
    const std::string& bytes = term.Received();
    VtScreen screen(25, 80);
    std::size_t fed = 0, clears = 0;
    for (std::size_t at = bytes.find(kClear); at != std::string::npos;
         at = bytes.find(kClear, at + 1)) {
        const std::size_t end = at + kClear.size();
        screen.Feed(std::string_view(bytes).substr(fed, end - fed));
        fed = end;
        ++clears;
        EXPECT_EQ(screen.Text(), std::string(25, '\n')) << "clear " << clears << ":\n"
                                                        << screen.Text();
    }
    EXPECT_GE(clears, 3u) << "every screen of the visit begins with a clear";
    EXPECT_EQ(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\f')), clears)
        << "a form feed went out without the ANSI clear";
}

INSTANTIATE_TEST_SUITE_P(Doors, CallerClears, ::testing::ValuesIn(kVisits),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kit::testing
