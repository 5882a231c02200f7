/*
 * Tests the check that decides whether a directory may hold console sockets: no other user may be
 * able to write there or swap the directory from above. PrivateDirectoryOwner returns the
 * directory's owner when it is fit, and otherwise nothing, with the reason in a string. The cases
 * give real temporary directories different modes, and the last test follows the same refusals
 * through AttachableConsole, which also compares the owner with its own uid.
 */
#include "kit/platform/console/console_directory.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "kit/platform/console/attachable_console.h"
#include "kit/platform/console/headless_console.h"
#include "tests/support/fake_platform.h"
#include "tests/support/temp_dir.h"

namespace kit {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Mode 0755: others may read and enter, but only the owner may write.
constexpr fs::perms kPrivate = fs::perms::owner_all | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec;

struct DirectoryCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* Name;
    fs::perms Consoles;  // the console directory's mode
    fs::perms Above;     // the directory it is in
    // DIR and UP stand for the two paths, which are not known until the test has made its
    // temporary directory.
    const char* Why;     // empty: fit
};

class ConsoleDirectory : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(ConsoleDirectory, IsFitOnlyWhenNoOtherUserMayWriteThere) {
    const DirectoryCase& c = GetParam();
    TempDir dir;
    const fs::path above = dir.Path("board");
    const fs::path consoles = above / "consoles";
    fs::create_directories(consoles);
    // Set explicitly, because the umask takes bits away from the mode of a newly created
    // directory.
    fs::permissions(consoles, c.Consoles);
    fs::permissions(above, c.Above);

    std::string why;
    const std::optional<uid_t> owner = PrivateDirectoryOwner(consoles.string(), why);
    // The verdict is already in owner and why, so the mode can be narrowed again; some cases
    // opened this directory to everyone.
    fs::permissions(above, fs::perms::owner_all);
    if (std::string(c.Why).empty()) {
        EXPECT_EQ(owner, ::geteuid()) << why;
        return;
    }
    EXPECT_FALSE(owner);
    std::string expected = c.Why;
    for (const auto& [mark, path] : {std::pair{"DIR", consoles.string()}, {"UP", above.string()}}) {
        // A mark that does not occur is skipped. "other users may write to UP, above DIR" has both
        // replaced, while most cases hold only DIR.
        if (const std::size_t at = expected.find(mark); at != std::string::npos)
            expected.replace(at, std::string(mark).size(), path);
    }
    EXPECT_EQ(why, expected);
}

// The sticky bit counts differently on the two levels. Above, it keeps other users from renaming
// or removing a directory that isn't theirs, so a directory writable by all is fit there. On the
// console directory itself they could still create names of their own, so it stays unfit.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConsoleDirectory,
    ::testing::Values(
        DirectoryCase{"Private", fs::perms::owner_all, kPrivate, ""},
        DirectoryCase{"ReadableByAll", kPrivate, kPrivate, ""},
        DirectoryCase{"UnderAStickyDirectoryForAll", fs::perms::owner_all,
                      fs::perms::all | fs::perms::sticky_bit, ""},
        DirectoryCase{"WritableByAll", fs::perms::all, kPrivate, "other users may write to DIR"},
        DirectoryCase{"StickyAndWritableByAll", fs::perms::all | fs::perms::sticky_bit, kPrivate,
                      "other users may write to DIR"},
        DirectoryCase{"WritableByTheGroup", fs::perms::owner_all | fs::perms::group_all, kPrivate,
                      "other users may write to DIR"},
        DirectoryCase{"UnderADirectoryWritableByAll", fs::perms::owner_all, fs::perms::all,
                      "other users may write to UP, above DIR"}),
    [](const auto& info) { return info.param.Name; });

TEST(ConsoleDirectoryPath, ThatIsMissingOrNoDirectoryIsUnfit) {
    TempDir dir;
    dir.WriteFile("plain", "");
    std::string why;
    EXPECT_FALSE(PrivateDirectoryOwner(dir.Path("missing").string(), why));
    EXPECT_EQ(why, dir.Path("missing").string() + ": No such file or directory");
    EXPECT_FALSE(PrivateDirectoryOwner(dir.Path("plain").string(), why));
    EXPECT_EQ(why, dir.Path("plain").string() + " is not a directory");
}

// The door offers no socket where the directory is unfit or another user's,
// and says why.
TEST(ConsoleDirectoryPath, TheDoorOffersNoSocketWhereItIsUnfitOrNotItsOwn) {
    TempDir dir;
    fs::create_directory(dir.Path("open"));
    // Being sticky does not help here, as this is the directory the socket itself would go into.
    fs::permissions(dir.Path("open"), fs::perms::all | fs::perms::sticky_bit);
    HeadlessConsole local;
    testing::FakeClock clock;
    std::string why;

    AttachableConsole console(local, clock, ::geteuid());
    EXPECT_FALSE(console.Offer(dir.Path("open").string(), 1, why));
    EXPECT_EQ(why, "other users may write to " + dir.Path("open").string());
    // symlink_status looks at the name itself, so even a dangling link left there would be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path("open/node1.sock"))));

    // A uid one higher plays another user's door without the test having to change users. The
    // directory passes the mode check, so the owner alone causes the refusal.
    AttachableConsole someoneElses(local, clock, ::geteuid() + 1);
    EXPECT_FALSE(someoneElses.Offer(dir.Path().string(), 1, why));
    EXPECT_EQ(why, dir.Path().string() + " belongs to uid " + std::to_string(::geteuid()) +
                       ", not to the door's uid " + std::to_string(::geteuid() + 1));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path("node1.sock"))));
}

}  // namespace
}  // namespace kit
