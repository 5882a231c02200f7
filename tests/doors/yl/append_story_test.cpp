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

enum class Block { Directory, Link };

// AppendStory on a fresh board; `blocked` names a file of the data
// directory made a directory (so that appending to it fails) or a link to
// another file (which the door must not write through).
struct AppendRun {
    explicit AppendRun(const Contribution& lines, const char* blocked = nullptr,
                       Block how = Block::Directory) {
        if (blocked != nullptr && how == Block::Directory)
            std::filesystem::create_directory(board.Data / blocked);
        if (blocked != nullptr && how == Block::Link) {
            board.Write("private.txt", "not the door's\r\n");
            std::filesystem::create_symlink(board.Dir / "private.txt", board.Data / blocked);
        }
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

// A directory where a file should be fails the append for root as well; a
// link someone put there is refused and its target left alone. The log never
// outruns the story.
TEST(AppendStory, AFileThatCannotBeWrittenIsTold) {
    const std::string saved = "Hi\r\n\r\n\r\n", target = "not the door's\r\n";
    const struct {
        const char* blocked;
        Block how;
        const char* message;
        std::optional<std::string> story, log;  // as read, through a link too
    } cases[] = {
        {"yarns.txt", Block::Directory, "Sorry, your lines could not be saved!", std::nullopt,
         std::nullopt},
        {"yarns.log", Block::Directory,
         "Your lines are in the story, but the log could not be written!", saved, std::nullopt},
        {"yarns.txt", Block::Link, "Sorry, your lines could not be saved!", target, std::nullopt},
        {"yarns.log", Block::Link, "Your lines are in the story, but the log could not be written!",
         saved, target},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.blocked) + (c.how == Block::Link ? " link" : " directory"));
        AppendRun run(Slots({"Hi"}), c.blocked, c.how);
        EXPECT_EQ(run.t.Row(1), c.message);
        EXPECT_EQ(run.t.Attribute(1, 1) & 0x0f, 4);
        EXPECT_EQ(run.board.Read("data/yarns.txt"), c.story);
        EXPECT_EQ(run.board.Read("data/yarns.log"), c.log);
    }
}

}  // namespace
}  // namespace yl::testing
