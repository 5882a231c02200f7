// A full disk, made with a file size limit on the door (RLIMIT_FSIZE, so
// that writes past it fail): appending a story contribution or its log
// entry, delivering a note, giving the drop file back. The caller is told,
// and every file keeps its old bytes or gets the whole new part.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/door_call.h"

namespace kit::testing {
namespace {

const std::string kStory(1000, 's');
const std::string kLog(2000, 'l');
const std::string kBox = "@BREAKOFF@ a box delivered before @BREAKON@\r\n";
const std::string kLine = "A line for the story.";
const std::string kAdded = kLine + "\r\n\r\n\r\n";

void SmallStory(const TempDir& board) {
    board.WriteFile("yl/data/yarns.txt", kStory);
    board.WriteFile("yl/data/yarns.log", kLog);
}

void OldBoxes(const TempDir& board) {
    board.WriteFile("ft/data/2.bbs", kBox);
    board.WriteFile("ft/data/fnote.log", kBox);
}

const std::vector<Step> kAddToStory = {{"(Enter = Exit)", "2\r"},
                                       {"You may enter up to 12 lines.", kLine + "\r/S\r"}};
const std::vector<Step> kLeaveYl = {{"Press [ANY KEY] to continue:", " "},
                                    {"(Enter = Exit)", "\r"}};

std::vector<Step> Then(std::vector<Step> steps, const std::vector<Step>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

struct FullDisk {
    const char* What;
    std::string Door;
    std::function<void(const TempDir&)> Prepare;
    std::uint64_t Limit;
    // To the end of the call, through what the caller is told.
    std::vector<Step> Steps;
    std::map<std::string, std::string> Files;  // what they hold afterwards
};

const FullDisk kCases[] = {
    {"StoryContribution",
     "yl",
     SmallStory,
     kStory.size() + 5,
     Then(Then(kAddToStory, {{"Sorry, your lines could not be saved!", ""}}), kLeaveYl),
     {{"yl/data/yarns.txt", kStory}, {"yl/data/yarns.log", kLog}}},
    {"StoryLog",
     "yl",
     SmallStory,
     kLog.size() - 10,
     Then(Then(kAddToStory,
               {{"Your lines are in the story, but the log could not be written!", ""}}),
          kLeaveYl),
     {{"yl/data/yarns.txt", kStory + kAdded}, {"yl/data/yarns.log", kLog}}},
    {"NoteDelivery",
     "ft",
     OldBoxes,
     1000,
     {{"(Enter = Exit)", "1\r"},
      {"Use Your Alias?", "\r"},
      {" 1: ", "jane doe\r"},
      {" 2: ", "\r"},
      {"  1: ", "Hello Jane,\r"},
      {"  2: ", "/S\r"},
      {"Sorry, the Flitnote to Jane Doe could not be delivered!", ""},
      {"Press [ANY KEY] to continue:", " "},
      {"(Enter = Exit)", "\r"}},
     {{"ft/data/2.bbs", kBox}, {"ft/data/fnote.log", kBox}}},
    {"DropFileRewrite",
     "yl",
     [](const TempDir&) {},
     100,
     {{"(Enter = Exit)", "\r"}, {"Could not write back ( DOOR.SYS ): File too large!", ""}},
     {{"DOOR.SYS", SampleDoorSys()}}},
};

class DiskFull : public ::testing::TestWithParam<std::tuple<FullDisk, LineKind>> {};

TEST_P(DiskFull, TheCallerIsToldAndTheFilesStayWhole) {
    // Named, not bound: clang 14 cannot capture a structured binding.
    const FullDisk& c = std::get<0>(GetParam());
    const LineKind kind = std::get<1>(GetParam());
    DoorCall call(c.Door, kind, c.Prepare,
                  [&](Command& command) { command.FileSizeLimit = c.Limit; });
    ASSERT_TRUE(call.Follow(c.Steps)) << call.Failed();
    EXPECT_EQ(call.Line().WaitExit(), ExitStatus::Exited(0));
    for (const auto& [name, bytes] : c.Files)
        EXPECT_EQ(call.Board().ReadFile(name), bytes) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, DiskFull,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(LineKind::Socket, LineKind::Pipes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).What) +
                                    (std::get<1>(info.param) == LineKind::Socket ? "OnASocket"
                                                                                 : "OnStdio");
                         });

}  // namespace
}  // namespace kit::testing
