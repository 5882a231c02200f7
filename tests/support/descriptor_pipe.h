#pragma once
// A pipe whose two ends close themselves, for tests of the line devices and
// the platform's wait.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "kit/platform/os/descriptor.h"

namespace kit::testing {

struct DescriptorPipe {
    DescriptorPipe() {
        int fds[2];
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        Read = UniqueFd(fds[0]);
        Write = UniqueFd(fds[1]);
    }
    UniqueFd Read;
    UniqueFd Write;
};

}  // namespace kit::testing
