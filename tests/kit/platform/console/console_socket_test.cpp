/*
 * Tests the listening end of a console socket on real Unix sockets in a temporary directory.
 * ListenForConsole binds a path and returns an object that accepts connections and removes its
 * name when destroyed, or returns null with the reason in a string. The tests play both sides in
 * one thread: they connect to the path, then accept. MayAttach is checked apart, on plain uids.
 */
#include "kit/platform/console/console_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "tests/support/temp_dir.h"
#include "tests/support/unix_socket.h"

namespace kit {
namespace {

namespace fs = std::filesystem;
using testing::BindUnix;
using testing::ConnectUnix;
using testing::TempDir;

// A console knocking at the path; empty when nobody listens there.
UniqueFd Knock(const std::string& path) {
    return ConnectUnix(path);
}

TEST(ConsoleSocket, ListensForTheDoorsUserAloneAndGoesWithTheObject) {
    TempDir dir;
    const std::string path = dir.Path("node3.sock").string();
    std::string why;
    {
        const std::unique_ptr<ConsoleSocket> socket = ListenForConsole(path, why);
        ASSERT_NE(socket, nullptr) << why;
        struct stat status {};
        ASSERT_EQ(::lstat(path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISSOCK(status.st_mode));
        // Read and write for the owner alone; on Linux, connecting to a Unix socket needs write
        // permission on its file.
        EXPECT_EQ(status.st_mode & 0777, 0600u);

        // Returns empty at once instead of blocking, or this single thread would hang here.
        EXPECT_FALSE(socket->Accept());  // nobody knocked yet
        // The connection is made before it is accepted: the kernel queues it on the listening
        // socket.
        const UniqueFd console = Knock(path);
        ASSERT_GE(console.Get(), 0);
        const std::optional<ConsoleKnock> knock = socket->Accept();
        ASSERT_TRUE(knock);
        EXPECT_GE(knock->Connection.Get(), 0);
        EXPECT_EQ(knock->User, ::geteuid());
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
}

TEST(ConsoleSocket, TakesOverANameLeftBehindButNotALiveOne) {
    TempDir dir;
    const std::string path = dir.Path("node1.sock").string();
    std::string why;
    {
        // A door that ended without removing its name.
        const UniqueFd stale = BindUnix(path);
    }
    const std::unique_ptr<ConsoleSocket> first = ListenForConsole(path, why);
    ASSERT_NE(first, nullptr) << why;
    EXPECT_EQ(ListenForConsole(path, why), nullptr);
    EXPECT_EQ(why, "another door listens there");
    // The refused second attempt must not have removed the first door's name either.
    EXPECT_GE(Knock(path).Get(), 0) << "the first door still listens";
}

TEST(ConsoleSocket, LeavesANameAnotherDoorHasTakenSince) {
    TempDir dir;
    const std::string path = dir.Path("node2.sock").string();
    std::string why;
    std::unique_ptr<ConsoleSocket> first = ListenForConsole(path, why);
    ASSERT_NE(first, nullptr) << why;
    // Frees the name while the first object still lives, so both objects hold the same path but
    // the file there is the second one's.
    fs::remove(path);
    const std::unique_ptr<ConsoleSocket> second = ListenForConsole(path, why);
    ASSERT_NE(second, nullptr) << why;
    // Removing by path alone would delete the second door's socket; the first has to notice that
    // the file is no longer its own.
    first.reset();
    EXPECT_TRUE(fs::exists(fs::symlink_status(path)));
    EXPECT_GE(Knock(path).Get(), 0);
}

TEST(ConsoleSocket, TellsWhyItCannotListen) {
    TempDir dir;
    std::string why;
    EXPECT_EQ(ListenForConsole(dir.Path("missing/node1.sock").string(), why), nullptr);
    EXPECT_EQ(why, "No such file or directory");
    // A Unix socket address has room for 108 bytes of path on Linux, which 120 letters exceed even
    // without the directory.
    EXPECT_EQ(ListenForConsole(dir.Path(std::string(120, 'x')).string(), why), nullptr);
    EXPECT_EQ(why, "the name is too long for a socket");
}

TEST(ConsoleSocket, TheDoorsOwnUserOrRootMayAttach) {
    const struct {
        uid_t console, door;
        // The console's uid comes first. Root may attach to any door, but a door run by root does
        // not admit user 1000: the exception works one way.
        bool may;
    } cases[] = {
        {1000, 1000, true}, {0, 1000, true}, {0, 0, true}, {1001, 1000, false}, {1000, 0, false}};
    for (const auto& c : cases)
        EXPECT_EQ(MayAttach(c.console, c.door), c.may) << c.console << " to " << c.door;
}

}  // namespace
}  // namespace kit
