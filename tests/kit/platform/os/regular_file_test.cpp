// Something else where a data file should be (a FIFO, a directory, a
// device, a link the door refuses): every way the kit opens a file in a
// shared directory refuses it at once, says what it is, and leaves it as
// it was. A FIFO with nobody at its other end would otherwise hold the
// door in open() for ever.

#include "kit/platform/os/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "kit/platform/os/files.h"
#include "kit/platform/os/held_file.h"
#include "kit/platform/os/shared_file.h"
#include "tests/support/case_name.h"
#include "tests/support/odd_files.h"
#include "tests/support/temp_dir.h"

namespace kit {
namespace {

using testing::TempDir;

// One way of opening the file; the reason it gives for not opening it.
struct Opener {
    const char* What;
    std::function<std::string(const std::string& path)> Open;
};

const Opener kOpeners[] = {
    {"OpenForReading",
     [](const std::string& path) { return OpenRegularFile(path, O_RDONLY, Links::Refuse).Why; }},
    {"AppendWhole",
     [](const std::string& path) { return AppendWhole(path, "a line\r\n", Links::Refuse).Why; }},
    {"ReadWholeFile",
     [](const std::string& path) {
         std::string why;
         return ReadWholeFile(path, Links::Refuse, &why) ? std::string() : why;
     }},
    {"LineReader",
     [](const std::string& path) {
         const LineReader reader(path, Links::Refuse);
         return reader.IsOpen() ? std::string() : reader.Why();
     }},
    {"SharedFile",
     [](const std::string& path) {
         std::string why;
         return SharedFile::Open(path, &why) ? std::string() : why;
     }},
    {"HeldFile",
     [](const std::string& path) {
         HeldFile hold;
         return hold.Take(path, "busy\r\n") == HeldFile::Claim::Failed ? hold.Why() : std::string();
     }},
};

// The odd files that are no regular file, and a link to a regular one.
struct Odd {
    const char* What;
    void (*Make)(const TempDir& dir, const std::string& path);
    const char* Why;
};

const Odd kOdds[] = {
    {"Fifo", [](const TempDir&, const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
     "is a FIFO, not a regular file"},
    {"Directory",
     [](const TempDir&, const std::string& p) { std::filesystem::create_directory(p); },
     "is a directory, not a regular file"},
    {"LinkToAFile",
     [](const TempDir& dir, const std::string& p) {
         dir.WriteFile("private.txt", "secret\r\n");
         std::filesystem::create_symlink(dir.Path("private.txt"), p);
     },
     "is a symbolic link, not a regular file"},
};

class Refusal : public ::testing::TestWithParam<std::tuple<Opener, Odd>> {};

TEST_P(Refusal, IsAtOnceAndSaysWhatTheFileIs) {
    const Opener& opener = std::get<0>(GetParam());
    const Odd& odd = std::get<1>(GetParam());
    TempDir dir;
    const std::string path = dir.Path("kv.log").string();
    odd.Make(dir, path);
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    EXPECT_EQ(opener.Open(path), odd.Why);
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(dir.ReadFile("private.txt").value_or("secret\r\n"), "secret\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, Refusal, ::testing::Combine(::testing::ValuesIn(kOpeners), ::testing::ValuesIn(kOdds)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).What) + std::get<1>(info.param).What;
    });

// Followed where links are allowed, a link still leads only to a regular
// file: the device behind it is refused.
TEST(OpenRegularFile, FollowsALinkOnlyToARegularFile) {
    TempDir dir;
    for (const testing::OddFile& odd : testing::OddFiles()) {
        if (std::string_view(odd.What) != "device") continue;
        odd.Make(dir.Path("kivmenu.scr").string());
    }
    EXPECT_EQ(OpenRegularFile(dir.Path("kivmenu.scr").string(), O_RDONLY, Links::Follow).Why,
              "is a device, not a regular file");
    dir.WriteFile("menu.scr", "menu\r\n");
    std::filesystem::create_symlink(dir.Path("menu.scr"), dir.Path("linked.scr"));
    const OpenedFile linked =
        OpenRegularFile(dir.Path("linked.scr").string(), O_RDONLY, Links::Follow);
    EXPECT_TRUE(linked.Fd);
    EXPECT_EQ(linked.Why, "");
}

TEST(WithReason, PutsWhatAFileIsAfterItsNameAndTheSystemsWordsAfterAColon) {
    EXPECT_EQ(WithReason("kv.log", "is a FIFO, not a regular file"),
              "kv.log is a FIFO, not a regular file");
    EXPECT_EQ(WithReason("kv.log", "No space left on device"), "kv.log: No space left on device");
    EXPECT_EQ(ReasonAfterName("is a FIFO, not a regular file"),
              ", it is a FIFO, not a regular file");
    EXPECT_EQ(ReasonAfterName("No space left on device"), ": No space left on device");
    EXPECT_EQ(ReasonAfterName(""), "");
}

}  // namespace
}  // namespace kit
