/*
 * Exercises rewriting and reading a board's file on a real file system, inside a temporary
 * directory made afresh for each test or table row. The rewrite is judged by what stays on disk:
 * the bytes, the link, owner, group, mode and inode, and whether a stray file lies beside it.
 * Permission cases need a user without root's privileges, so under root the call runs in a forked
 * child and only its yes or no comes back.
 */
#include "kit/platform/os/board_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/temp_dir.h"

namespace kit {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The user nobody, whom a board's files do not belong to.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

// Uses lstat, so a link would be described itself, not its target. The struct keyword is needed
// because a function is also called stat.
struct stat StatOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// Neither "." nor ".." is counted, so a folder holding just the board's file gives 1, and a
// leftover temporary file would make it 2.
std::size_t EntriesIn(const fs::path& directory) {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory))
        ++entries;
    return entries;
}

// Runs the body as the other user when the tests run as root (root may
// make files anywhere), else as ourselves; true when the body answered true.
bool AsAnotherUser(const std::function<bool()>& body) {
    if (::geteuid() != 0) return body();
    const pid_t child = ::fork();
    if (child == 0) {
        // The user id goes last: once it is given up, the process may no longer change its groups.
        const bool dropped =
            ::setgroups(0, nullptr) == 0 && ::setgid(kOtherGroup) == 0 && ::setuid(kOtherUser) == 0;
        ::_exit(dropped && body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal counts as false, like a body that answered false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(GiveBackBoardFile, ThroughALinkIntoTheFileItPointsTo) {
    TempDir dir;
    dir.WriteFile("board/node1/DOOR.SYS", "old caller\r\n");
    // The target is relative to the link's own folder, so it resolves inside the temporary
    // directory whatever the working directory is.
    fs::create_symlink("board/node1/DOOR.SYS", dir.Path("DOOR.SYS"));
    EXPECT_TRUE(GiveBackBoardFile(dir.Path("DOOR.SYS").string(), "new caller\r\n"));
    EXPECT_TRUE(fs::is_symlink(dir.Path("DOOR.SYS")));
    EXPECT_EQ(dir.ReadFile("board/node1/DOOR.SYS"), "new caller\r\n");
    EXPECT_EQ(EntriesIn(dir.Path("board/node1")), 1u);
}

TEST(GiveBackBoardFile, KeepsOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    TempDir dir;
    dir.WriteFile("DOOR.SYS", "old caller\r\n");
    const fs::path file = dir.Path("DOOR.SYS");
    ASSERT_EQ(::chown(file.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    EXPECT_TRUE(GiveBackBoardFile(file.string(), "new caller\r\n"));
    const struct stat st = StatOf(file);
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(st.st_gid, kOtherGroup);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.ReadFile("DOOR.SYS"), "new caller\r\n");
}

// Where no temporary file can be made, or the owner could not be kept on
// one, the file is rewritten in place: the same file (inode, owner) with
// the new bytes whole, longer or shorter than the old, and nothing beside.
TEST(GiveBackBoardFile, RewritesInPlaceWhereNoTemporaryFileWillDo) {
    // The old text is 16 bytes: the 22-byte one must extend it, and the 7-byte one must leave no
    // 9-byte tail. In the last row the folder allows a temporary file, but the other user cannot
    // give one to root; writing in place works through the group bits of 0660.
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t fileOwner;
        mode_t fileMode;
        std::string bytes;
    } cases[] = {
        {"read-only folder, longer", 0555, kOtherUser, 0644, "a longer caller line\r\n"},
        {"read-only folder, shorter", 0555, kOtherUser, 0644, "short\r\n"},
        {"owner not ours", 0777, 0, 0660, "new caller\r\n"},
    };
    for (const auto& c : cases) {
        // Only root can set up a file owned by root.
        if (c.fileOwner == 0 && ::geteuid() != 0) continue;
        TempDir dir;
        dir.WriteFile("board/DOOR.SYS", "the old caller\r\n");
        const fs::path file = dir.Path("board/DOOR.SYS");
        if (::geteuid() == 0) {
            // Lets the other user pass through the temporary directory to the board folder.
            ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
            ASSERT_EQ(::chown(file.c_str(), c.fileOwner, kOtherGroup), 0);
        }
        ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
        ASSERT_EQ(::chmod(dir.Path("board").c_str(), c.folderMode), 0);
        const ino_t inode = StatOf(file).st_ino;

        EXPECT_TRUE(AsAnotherUser([&] {
            return static_cast<bool>(GiveBackBoardFile(file.string(), c.bytes));
        })) << c.what;
        EXPECT_EQ(dir.ReadFile("board/DOOR.SYS"), c.bytes) << c.what;
        // A new file renamed over the old one would show another inode.
        EXPECT_EQ(StatOf(file).st_ino, inode) << c.what;
        if (::geteuid() == 0) {
            EXPECT_EQ(StatOf(file).st_uid, c.fileOwner) << c.what;
        }
        EXPECT_EQ(EntriesIn(dir.Path("board")), 1u) << c.what;
        // Without write permission on the folder, an ordinary user could not remove the file in it
        // afterwards.
        ASSERT_EQ(::chmod(dir.Path("board").c_str(), 0755), 0);
    }
}

TEST(GiveBackBoardFile, AFileThatIsNotThereOrNotRegularIsNotMade) {
    TempDir dir;
    EXPECT_FALSE(GiveBackBoardFile(dir.Path("GONE.SYS").string(), "x"));
    EXPECT_FALSE(fs::exists(dir.Path("GONE.SYS")));
    fs::create_directory(dir.Path("DOOR.SYS"));
    EXPECT_FALSE(GiveBackBoardFile(dir.Path("DOOR.SYS").string(), "x"));
    EXPECT_TRUE(fs::is_directory(dir.Path("DOOR.SYS")));
}

TEST(ReadBoardFile, FollowsALinkToARegularFile) {
    TempDir dir;
    dir.WriteFile("board/DOOR.SYS", "caller\r\n");
    fs::create_symlink("board/DOOR.SYS", dir.Path("DOOR.SYS"));
    std::string why;
    EXPECT_EQ(ReadBoardFile(dir.Path("DOOR.SYS").string(), why), "caller\r\n");
    EXPECT_EQ(ReadBoardFile(dir.Path("NONE.SYS").string(), why), std::nullopt);
    EXPECT_EQ(why, kNotThere);
}

}  // namespace
}  // namespace kit
