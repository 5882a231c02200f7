// Graffiti, the example door on the kit's modern interface, built on the
// installed kit and called on standard I/O as a board calls it: the wall
// shown, a caller's line added as typed and stored without codes, nodes
// writing at once, and calls that end by hang-up or time.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "kit/base/text.h"
#include "tests/e2e/package/installed_kit.h"

namespace kit::testing {
namespace {

const std::string kMenu = "[W]rite a line, [Q]uit: ";
const std::string kAsk = "Your line: ";

// One node of the board with the door, its sample DOOR.SYS and a
// configuration whose wall is `wall`.
class GraffitiNode {
public:
    explicit GraffitiNode(const std::string& wall) {
        CopyExample("graffiti", {"graffiti", "DOOR.SYS"}, dir);
        dir.WriteFile("graffiti.cfg", "DOOR.SYS\r\nMy Board\r\nSam\r\nSysop\r\n" + wall + "\r\n");
        // Written again, so that the door's giving it back shows even when
        // it gives the board's bytes back unchanged.
        dropFile = *dir.ReadFile("DOOR.SYS");
        dir.WriteFile("DOOR.SYS", dropFile);
    }

    std::unique_ptr<PipeProcess> Call() const {
        return std::make_unique<PipeProcess>(
            Command{.Argv = {dir.Path("graffiti").string(), "graffiti.cfg", "STDIO"},
                    .WorkDir = dir.Path().string()});
    }
    bool DropFileGivenBack() const { return dir.WrittenSince("DOOR.SYS"); }

    TempDir dir;
    std::string dropFile;
};

class Graffiti : public ::testing::Test {
protected:
    std::string WallPath() const { return shared.Path("graffiti.txt").string(); }
    std::vector<std::string> WallLines() const {
        return SplitLines(shared.ReadFile("graffiti.txt").value_or(""));
    }

    TempDir shared;
};

TEST_F(Graffiti, ShowsTheWallSafelyAndAddsTheCallersLineAsTyped) {
    std::string wall;
    for (int i = 1; i <= 9; ++i)
        wall += "OLD " + std::to_string(i) + ": words\r\n";
    wall += "EVE: \x1b[2J@CLS@ @X8Fgotcha\r\n";
    shared.WriteFile("graffiti.txt", wall);
    GraffitiNode node(WallPath());
    const std::unique_ptr<PipeProcess> door = node.Call();

    const std::optional<std::string> shown = door->ReadUntil(kMenu);
    ASSERT_TRUE(shown) << door->Buffered();
    EXPECT_NE(shown->find(" The graffiti wall of My Board "), std::string::npos) << *shown;
    EXPECT_NE(shown->find("OLD 1: words"), std::string::npos) << *shown;
    // What a caller wrote is shown as written, and moves no screen.
    EXPECT_NE(shown->find("EVE: @CLS@ @X8Fgotcha"), std::string::npos) << *shown;
    EXPECT_NE(shown->find(" minutes left"), std::string::npos) << *shown;

    ASSERT_TRUE(door->Write("w"));
    ASSERT_TRUE(door->ReadUntil(kAsk)) << door->Buffered();
    ASSERT_TRUE(door->Write("a@b.com @X0Chi @USER@\r"));
    const std::optional<std::string> again = door->ReadUntil(kMenu);
    ASSERT_TRUE(again) << door->Buffered();
    EXPECT_NE(again->find("JANE DOE: a@b.com hi"), std::string::npos) << *again;

    // Stored without its codes, the oldest line gone: ten lines kept.
    const std::vector<std::string> lines = WallLines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), "OLD 2: words");
    EXPECT_EQ(lines.back(), "JANE DOE: a@b.com hi");

    ASSERT_TRUE(door->Write("q"));
    EXPECT_EQ(door->WaitExit(), ExitStatus::Exited(0)) << door->Buffered();
    EXPECT_TRUE(node.DropFileGivenBack());
}

TEST_F(Graffiti, NodesWritingAtOnceKeepEveryLine) {
    constexpr int kNodes = 2, kLinesEach = 4;
    std::vector<std::unique_ptr<GraffitiNode>> nodes;
    std::vector<std::unique_ptr<PipeProcess>> calls;
    for (int n = 0; n < kNodes; ++n) {
        nodes.push_back(std::make_unique<GraffitiNode>(WallPath()));
        calls.push_back(nodes.back()->Call());
        ASSERT_TRUE(calls.back()->ReadUntil(kMenu)) << calls.back()->Buffered();
    }
    // Each step goes to every node before any answers are read, so that the
    // nodes' updates meet.
    for (int line = 1; line <= kLinesEach; ++line) {
        for (auto& call : calls)
            ASSERT_TRUE(call->Write("w"));
        for (auto& call : calls)
            ASSERT_TRUE(call->ReadUntil(kAsk)) << call->Buffered();
        for (int n = 0; n < kNodes; ++n)
            ASSERT_TRUE(calls[n]->Write("node " + std::to_string(n) + " line " +
                                        std::to_string(line) + "\r"));
        for (auto& call : calls)
            ASSERT_TRUE(call->ReadUntil(kMenu)) << call->Buffered();
    }
    for (auto& call : calls) {
        ASSERT_TRUE(call->Write("q"));
        EXPECT_EQ(call->WaitExit(), ExitStatus::Exited(0));
    }

    const std::vector<std::string> lines = WallLines();
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(kNodes * kLinesEach));
    for (int n = 0; n < kNodes; ++n) {
        std::size_t at = 0;
        for (int line = 1; line <= kLinesEach; ++line) {
            const std::string written =
                "JANE DOE: node " + std::to_string(n) + " line " + std::to_string(line);
            const auto found =
                std::find(lines.begin() + static_cast<long>(at), lines.end(), written);
            ASSERT_NE(found, lines.end()) << written;
            at = static_cast<std::size_t>(found - lines.begin());
        }
    }
}

TEST_F(Graffiti, ACallerWhoHangsUpWhileWritingLeavesTheWallAsItWas) {
    shared.WriteFile("graffiti.txt", "OLD: words\r\n");
    GraffitiNode node(WallPath());
    const std::unique_ptr<PipeProcess> door = node.Call();
    ASSERT_TRUE(door->ReadUntil(kMenu)) << door->Buffered();
    ASSERT_TRUE(door->Write("w"));
    ASSERT_TRUE(door->ReadUntil(kAsk)) << door->Buffered();
    ASSERT_TRUE(door->Write("half a li"));
    door->CloseInput();
    EXPECT_EQ(door->WaitExit(), ExitStatus::Exited(0));
    EXPECT_EQ(shared.ReadFile("graffiti.txt"), "OLD: words\r\n");
    EXPECT_TRUE(node.DropFileGivenBack());
}

TEST_F(Graffiti, ACallerWithNoTimeLeftIsSentBack) {
    GraffitiNode node(WallPath());
    std::vector<std::string> drop = SplitLines(node.dropFile);
    drop[18] = "0";  // line 19: the minutes left
    std::string noTime;
    for (const std::string& line : drop)
        noTime += line + "\r\n";
    node.dir.WriteFile("DOOR.SYS", noTime);
    const std::unique_ptr<PipeProcess> door = node.Call();
    ASSERT_TRUE(door->ReadUntil("Sorry, but your time is up!")) << door->Buffered();
    EXPECT_EQ(door->WaitExit(), ExitStatus::Exited(0));
    EXPECT_FALSE(shared.ReadFile("graffiti.txt"));
}

}  // namespace
}  // namespace kit::testing
