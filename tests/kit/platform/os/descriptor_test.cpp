#include "kit/platform/os/descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace kit {
namespace {

bool IsDevNull(int fd) {
    struct stat open {};
    struct stat null {};
    return ::fstat(fd, &open) == 0 && ::stat("/dev/null", &null) == 0 && S_ISCHR(open.st_mode) &&
           open.st_rdev == null.st_rdev;
}

// In a child of its own, so that this process keeps its descriptors: the
// closed ones come back on /dev/null, the open one stays what it was, and
// the next file opened gets a number of its own.
TEST(StandardDescriptors, EachClosedOneIsOpenedOnDevNull) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct stat before {};
        ::fstat(STDOUT_FILENO, &before);
        ::close(STDIN_FILENO);
        ::close(STDERR_FILENO);
        KeepStandardDescriptorsOpen();
        struct stat after {};
        ::fstat(STDOUT_FILENO, &after);
        const int next = ::open("/dev/null", O_RDONLY);
        const bool kept = IsDevNull(STDIN_FILENO) && IsDevNull(STDERR_FILENO) &&
                          after.st_ino == before.st_ino && after.st_dev == before.st_dev &&
                          next > STDERR_FILENO;
        ::_exit(kept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kit
