#include "kit/platform/os/held_file.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace kit {
namespace {

using testing::TempDir;

// Nodes starting in the same instant, some over a file left behind: one
// and only one gets the door each round.
TEST(HeldFile, OfNodesClaimingAtOnceOnlyOneHoldsIt) {
    constexpr int kNodes = 8;
    for (const bool leftBehind : {false, true}) {
        for (int round = 0; round < 20; ++round) {
            TempDir dir;
            if (leftBehind) dir.WriteFile("ylbusy.net", "killed node\r\n");
            std::vector<HeldFile> holds(kNodes);
            std::vector<HeldFile::Claim> claims(kNodes);
            std::vector<std::thread> nodes;
            for (int i = 0; i < kNodes; ++i) {
                nodes.emplace_back([&, i] {
                    claims[i] = holds[i].Take(dir.Path("ylbusy.net").string(), "busy\r\n");
                });
            }
            for (std::thread& node : nodes)
                node.join();
            int held = 0;
            for (const HeldFile::Claim claim : claims)
                held += claim == HeldFile::Claim::Held;
            EXPECT_EQ(held, 1) << (leftBehind ? "over a file left behind" : "no file yet");
        }
    }
}

// A node that lets the door go while another starts: the other gets it or
// is told it is in use, and a file it gets is one it holds.
TEST(HeldFile, AClaimWhileTheHolderLetsGoFindsItFreeOrHeld) {
    for (int round = 0; round < 50; ++round) {
        TempDir dir;
        const std::string path = dir.Path("ylbusy.net").string();
        HeldFile leaving;
        ASSERT_EQ(leaving.Take(path, "busy\r\n"), HeldFile::Claim::Held);
        HeldFile starting;
        HeldFile::Claim claim = HeldFile::Claim::Failed;
        std::thread node([&] { claim = starting.Take(path, "busy\r\n"); });
        leaving.Give();
        node.join();
        ASSERT_NE(claim, HeldFile::Claim::Failed);
        if (claim == HeldFile::Claim::Held) {
            HeldFile third;
            EXPECT_EQ(third.Take(path, "busy\r\n"), HeldFile::Claim::HeldElsewhere);
        }
    }
}

// The lock goes with the process that held it, however it ends.
TEST(HeldFile, AKilledHolderHoldsNothing) {
    TempDir dir;
    const std::string path = dir.Path("busy").string();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        HeldFile hold;
        const char said = hold.Take(path, "busy\r\n") == HeldFile::Claim::Held ? 'y' : 'n';
        (void)!::write(ready[1], &said, 1);
        ::pause();
        ::_exit(0);
    }
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(said, 'y');
    HeldFile other;
    EXPECT_EQ(other.Take(path, "mine\r\n"), HeldFile::Claim::HeldElsewhere);
    EXPECT_EQ(dir.ReadFile("busy"), "busy\r\n");

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(other.Take(path, "mine\r\n"), HeldFile::Claim::Held);
    EXPECT_EQ(dir.ReadFile("busy"), "mine\r\n");
    other.Give();
    EXPECT_FALSE(dir.ReadFile("busy").has_value());
}

TEST(HeldFile, ANameThatCannotBeMadeFails) {
    HeldFile hold;
    EXPECT_EQ(hold.Take("/nonexistent-dir/busy", "busy\r\n"), HeldFile::Claim::Failed);
    EXPECT_FALSE(hold.Holding());
}

// A busy file that is a link is not written through.
TEST(HeldFile, ALinkIsNotFollowed) {
    TempDir dir;
    dir.WriteFile("precious", "keep me\r\n");
    std::filesystem::create_symlink(dir.Path("precious"), dir.Path("busy"));
    HeldFile hold;
    EXPECT_EQ(hold.Take(dir.Path("busy").string(), "busy\r\n"), HeldFile::Claim::Failed);
    EXPECT_EQ(dir.ReadFile("precious"), "keep me\r\n");
}

// Nodes of two users over one directory: a file the other user's node
// holds and this one may not write still says "in use".
TEST(HeldFile, ANodeOfAnotherUserFindsItHeld) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run a node as another user here";
    TempDir dir;
    std::filesystem::permissions(
        dir.Path(), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                        std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                        std::filesystem::perms::others_exec);
    const std::string path = dir.Path("busy").string();
    HeldFile held;
    ASSERT_EQ(held.Take(path, "busy\r\n"), HeldFile::Claim::Held);
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);

    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(2);
        HeldFile hold;
        ::_exit(hold.Take(path, "mine\r\n") == HeldFile::Claim::HeldElsewhere ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dir.ReadFile("busy"), "busy\r\n");
}

}  // namespace
}  // namespace kit
