#include "kit/platform/os/sysop_shell.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace kit {
namespace {

using testing::TempDir;

// Gone, or ended and waiting for whoever reaps it now.
bool Ended(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(file, stat)) return true;
    const std::size_t state = stat.rfind(") ");
    return state != std::string::npos && stat.compare(state + 2, 1, "Z") == 0;
}

// A shell hung up because the call ended: SIGHUP to its group, and SIGKILL
// for one that will not go, so that the door never waits on it.
TEST(HangUpShell, EndsTheShellAndWhatItRunsWhetherOrNotItListens) {
    const struct {
        const char* name;
        const char* script;
        int status;
    } cases[] = {
        {"listens", "#!/bin/sh\nsleep 100 &\necho $! > JOB\nwait\n", 128 + SIGHUP},
        {"ignores SIGHUP", "#!/bin/sh\ntrap '' HUP\nsleep 100 &\necho $! > JOB\nwait\n",
         128 + SIGKILL},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::string script = c.script;
        script.replace(script.find("JOB"), 3, dir.Path("job").string());
        dir.WriteFile("shell.sh", script);
        std::filesystem::permissions(dir.Path("shell.sh"), std::filesystem::perms::owner_all);
        const pid_t pid = SpawnShell(dir.Path("shell.sh").string());
        ASSERT_GT(pid, 0) << c.name;
        const UniqueFd exited = ExitWatch(pid);
        // The job is started once its number is written whole.
        std::optional<std::string> job;
        while (!(job = dir.ReadFile("job")) || !job->ends_with("\n"))
            ::poll(nullptr, 0, 10);
        // Looked at once the shell runs: under qemu-user, which starts it
        // by a plain fork, posix_spawn() returns before the child has
        // taken its group.
        EXPECT_NE(::getpgid(pid), ::getpgrp()) << c.name;

        EXPECT_EQ(HangUpShell(pid, exited.Get()), c.status) << c.name;
        // The job went with its group.
        const pid_t jobPid = std::stoi(*job);
        for (int look = 0; look < 100 && !Ended(jobPid); ++look)
            ::poll(nullptr, 0, 10);
        EXPECT_TRUE(Ended(jobPid)) << c.name;
    }
}

}  // namespace
}  // namespace kit
