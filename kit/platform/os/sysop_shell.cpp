#include "kit/platform/os/sysop_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace kit {
namespace {

// The file actions and attributes of one start, released however it ends.
struct SpawnSetup {
    SpawnSetup() {
        ::posix_spawn_file_actions_init(&Actions);
        ::posix_spawnattr_init(&Attributes);
    }
    ~SpawnSetup() {
        ::posix_spawnattr_destroy(&Attributes);
        ::posix_spawn_file_actions_destroy(&Actions);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t Actions;
    posix_spawnattr_t Attributes;
};

}  // namespace

std::string SysopShell() {
    const char* configured = std::getenv("SHELL");
    return configured != nullptr && *configured != '\0' ? configured : "/bin/sh";
}

pid_t SpawnShell(const std::string& shell, const std::string& terminal) {
    SpawnSetup setup;
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigaddset(&defaults, SIGPIPE);
    ::posix_spawnattr_setsigdefault(&setup.Attributes, &defaults);
    sigset_t noneBlocked;
    sigemptyset(&noneBlocked);
    ::posix_spawnattr_setsigmask(&setup.Attributes, &noneBlocked);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (!terminal.empty()) {
        // A session leader without a terminal that opens one gets it as
        // its controlling terminal, so job control and Ctrl-C work there.
        flags |= POSIX_SPAWN_SETSID;
        ::posix_spawn_file_actions_addopen(&setup.Actions, 0, terminal.c_str(), O_RDWR, 0);
        ::posix_spawn_file_actions_adddup2(&setup.Actions, 0, 1);
        ::posix_spawn_file_actions_adddup2(&setup.Actions, 0, 2);
    }
    ::posix_spawnattr_setflags(&setup.Attributes, flags);

    std::string name = shell;
    char* argv[] = {name.data(), nullptr};
    pid_t pid = -1;
    const int failed =
        ::posix_spawn(&pid, shell.c_str(), &setup.Actions, &setup.Attributes, argv, environ);
    return failed == 0 ? pid : -1;
}

int WaitForExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

}  // namespace kit
