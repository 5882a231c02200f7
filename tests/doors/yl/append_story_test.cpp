#include "doors/yl/append_story.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/doors/yl/loom_board.h"

namespace yl::testing {
namespace {

using kit::testing::TestDoor;

Contribution Slots(const std::vector<std::string>& texts) {
    Contribution lines;
    for (std::size_t i = 0; i < texts.size(); ++i)
        lines.Slots[i] = texts[i];
    return lines;
}

// AppendStory on a fresh board; `blocked` names a file of the data
// directory made a directory, so that appending to it fails.
struct AppendRun {
    explicit AppendRun(const Contribution& lines, const char* blocked = nullptr) {
        if (blocked != nullptr) std::filesystem::create_directory(board.Data / blocked);
        loom.CallerName = kCallerName;
        loom.StoryPath = (board.Data / "yarns.txt").string();
        loom.LogPath = (board.Data / "yarns.log").string();
        t.StartLocal();
        t.Run([&] { AppendStory(t.door, loom, lines); });
    }
    LoomBoard board;
    LoomSetup loom;
    TestDoor t;
};

TEST(AppendStory, TwoEmptyLinesOrTheTwelfthEndTheContribution) {
    std::vector<std::string> thirteen;
    for (int i = 1; i <= 13; ++i)
        thirteen.push_back("L" + std::to_string(i));
    const struct {
        const char* name;
        std::vector<std::string> slots;
        std::string added;
    } cases[] = {
        {"nothing typed", {}, "\r\n\r\n"},
        {"one line", {"Hi"}, "Hi\r\n\r\n\r\n"},
        {"one empty line inside", {"a", "", "b"}, "a\r\n\r\nb\r\n\r\n\r\n"},
        {"text after two empty lines", {"a", "", "", "b"}, "a\r\n\r\n\r\n"},
        {"all twelve, the spare slot never", thirteen,
         Lines({"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "L11", "L12", ""})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppendRun run(Slots(c.slots));
        EXPECT_EQ(run.board.Read("data/yarns.txt"), c.added);
        EXPECT_EQ(run.board.Read("data/yarns.log"), std::string(kCallerName) + "\r\n" + c.added);
        EXPECT_EQ(run.t.Row(1), "") << "no message when both are saved";
    }
}

// A directory where a file should be fails the append for root as well.
TEST(AppendStory, AFileThatCannotBeWrittenIsTold) {
    const struct {
        const char* blocked;
        const char* message;
        bool storySaved;
    } cases[] = {
        {"yarns.txt", "Sorry, your lines could not be saved!", false},
        {"yarns.log", "Your lines are in the story, but the log could not be written!", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocked);
        AppendRun run(Slots({"Hi"}), c.blocked);
        EXPECT_EQ(run.t.Row(1), c.message);
        EXPECT_EQ(run.t.Attribute(1, 1) & 0x0f, 4);
        EXPECT_EQ(run.board.Read("data/yarns.txt"),
                  c.storySaved ? std::optional<std::string>("Hi\r\n\r\n\r\n") : std::nullopt);
        EXPECT_EQ(run.board.Read("data/yarns.log"), std::nullopt)
            << "the log must not outrun the story";
    }
}

}  // namespace
}  // namespace yl::testing
