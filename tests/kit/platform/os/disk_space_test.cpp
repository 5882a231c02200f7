// Writes on a disk that fills, at every byte of room it has left, as a full
// disk (ENOSPC) and as a full quota (EDQUOT): each file gets all its new
// bytes or keeps all its old ones, and the failure says why in the system's
// words. A drop file whose temporary file cannot be filled is rewritten in
// place, where its new bytes need no room.

#include "kit/platform/os/disk_space.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "kit/platform/os/board_file.h"
#include "kit/platform/os/files.h"
#include "kit/platform/os/shared_file.h"
#include "tests/support/fake_platform.h"
#include "tests/support/temp_dir.h"

namespace kit {
namespace {

using testing::FakeDisk;
using testing::TempDir;

const std::string kOld(100, 'o');

// A write of the file "data": what it leaves there when done, its reason
// when not (empty: done).
struct GrowingWrite {
    const char* What;
    std::function<std::string(const std::string& path)> Write;
    std::string Done;  // the file once the write is in
};

const GrowingWrite kWrites[] = {
    {"SharedFileRunPastTheEnd",
     [](const std::string& path) {
         std::optional<SharedFile> file = SharedFile::Open(path);
         if (!file) return std::string("not opened");
         return file->Write(80, std::string(50, 'n')) == FileResult::Ok ? std::string()
                                                                        : ErrorText(errno);
     },
     kOld.substr(0, 80) + std::string(50, 'n')},
    {"AppendWhole",
     [](const std::string& path) { return AppendWhole(path, std::string(30, 'n')).Why; },
     kOld + std::string(30, 'n')},
    {"ReplaceWhole",
     [](const std::string& path) { return ReplaceWhole(path, std::string(40, 'n')).Why; },
     std::string(40, 'n')},
};

class FillingDisk : public ::testing::TestWithParam<std::tuple<GrowingWrite, int>> {};

TEST_P(FillingDisk, LeavesTheFileAsItWasOrWithAllItsNewBytes) {
    const GrowingWrite& write = std::get<0>(GetParam());
    const int error = std::get<1>(GetParam());
    bool failed = false, done = false;
    for (std::size_t room = 0; room <= write.Done.size(); ++room) {
        TempDir dir;
        dir.WriteFile("data", kOld);
        std::string why;
        {
            const FakeDisk disk(dir.Path().string(), room, error);
            why = write.Write(dir.Path("data").string());
        }
        if (why.empty()) {
            done = true;
            EXPECT_EQ(dir.ReadFile("data"), write.Done) << "room " << room;
        } else {
            failed = true;
            EXPECT_EQ(why, std::strerror(error)) << "room " << room;
            EXPECT_EQ(dir.ReadFile("data"), kOld) << "room " << room;
        }
        // No temporary file is left behind either way.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
    EXPECT_TRUE(failed && done);
}

INSTANTIATE_TEST_SUITE_P(Writes, FillingDisk,
                         ::testing::Combine(::testing::ValuesIn(kWrites),
                                            ::testing::Values(ENOSPC, EDQUOT)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).What) +
                                    (std::get<1>(info.param) == ENOSPC ? "FullDisk" : "FullQuota");
                         });

TEST(FillingDisk, AFileMadeButNotFilledIsNotLeft) {
    TempDir dir;
    const FakeDisk disk(dir.Path().string(), 10);
    EXPECT_FALSE(CreateExclusive(dir.Path("ft.dat").string(), "12-23-2026\r\n 0 \r\n"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("ft.dat")));
}

// The board's drop file on a full disk: the temporary file beside it is
// made but cannot be filled. What is no longer than the file goes in in
// place; what would need room fails with the system's reason, the old
// bytes kept.
TEST(FillingDisk, TheDropFileGoesBackInPlaceWhenItsTemporaryCannotBeFilled) {
    for (const int error : {ENOSPC, EDQUOT}) {
        const std::string board(300, 'b');
        TempDir dir;
        dir.WriteFile("DOOR.SYS", board);
        const std::string path = dir.Path("DOOR.SYS").string();
        const FakeDisk disk(dir.Path().string(), 0, error);
        EXPECT_EQ(GiveBackBoardFile(path, std::string(200, 'd')).Why, "");
        EXPECT_EQ(dir.ReadFile("DOOR.SYS"), std::string(200, 'd'));
        EXPECT_EQ(GiveBackBoardFile(path, std::string(400, 'd')).Why, std::strerror(error));
        EXPECT_EQ(dir.ReadFile("DOOR.SYS"), std::string(200, 'd'));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

}  // namespace
}  // namespace kit
