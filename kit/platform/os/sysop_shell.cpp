#include "kit/platform/os/sysop_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace kit {
namespace {

// How long a hung-up shell may take to end before it is killed.
constexpr int kHangUpGraceMs = 300;
// Where no pidfd tells of the shell's end, how often to look.
constexpr int kExitLookMs = 1000;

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

// True when standard input is the door's controlling terminal with the
// door's group in the foreground: the shell may have the foreground then.
bool DoorHoldsTheTerminal() {
    return ::isatty(STDIN_FILENO) && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
}

// Takes the terminal's foreground back for the door's group; from the
// background that needs SIGTTOU held off.
void TakeTheTerminalBack() {
    sigset_t ttou, found;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::pthread_sigmask(SIG_BLOCK, &ttou, &found);
    ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    ::pthread_sigmask(SIG_SETMASK, &found, nullptr);
}

// True once the process has ended, not reaping it.
bool Ended(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

// True when the process ends within the time.
bool EndsWithin(pid_t pid, int exitFd, int ms) {
    if (exitFd >= 0) {
        pollfd watch{exitFd, POLLIN, 0};
        int ready;
        do {
            ready = ::poll(&watch, 1, ms);
        } while (ready < 0 && errno == EINTR);
        return ready > 0;
    }
    ::poll(nullptr, 0, ms);
    return Ended(pid);
}

// The shell's own group; its pid alone should it share the door's.
void SignalShell(pid_t pid, int signal) {
    const pid_t group = ::getpgid(pid);
    if (group > 0 && group != ::getpgrp()) {
        ::kill(-group, signal);
    } else {
        ::kill(pid, signal);
    }
}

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
    } else {
        // A group of its own, so that a hang-up reaches the shell and what
        // it runs, and never the door.
        flags |= POSIX_SPAWN_SETPGROUP;
        ::posix_spawnattr_setpgroup(&setup.Attributes, 0);
        if (DoorHoldsTheTerminal())
            ::posix_spawn_file_actions_addtcsetpgrp_np(&setup.Actions, STDIN_FILENO);
    }
    ::posix_spawnattr_setflags(&setup.Attributes, flags);

    std::string name = shell;
    char* argv[] = {name.data(), nullptr};
    pid_t pid = -1;
    const int failed =
        ::posix_spawn(&pid, shell.c_str(), &setup.Actions, &setup.Attributes, argv, environ);
    return failed == 0 ? pid : -1;
}

UniqueFd ExitWatch(pid_t pid) {
    return UniqueFd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
}

ShellEvent AwaitShell(std::span<pollfd> own, pid_t pid, int exitFd, ShellStop& stop) {
    const std::vector<pollfd> stopWatches = stop.Watches();
    for (;;) {
        std::vector<pollfd> watches(own.begin(), own.end());
        watches.push_back({exitFd, POLLIN, 0});
        watches.insert(watches.end(), stopWatches.begin(), stopWatches.end());
        int timeout = stop.LookMs();
        if (exitFd < 0) timeout = timeout < 0 ? kExitLookMs : std::min(timeout, kExitLookMs);
        const int ready = ::poll(watches.data(), watches.size(), timeout);
        if (ready < 0 && errno == EINTR) {
            // A signal that came before its byte reached the wake pipe.
            if (stop.Due({})) return ShellEvent::CallEnded;
            continue;
        }
        // Nothing can be watched any more: the shell is not waited for.
        if (ready < 0) return ShellEvent::CallEnded;
        std::copy_n(watches.begin(), own.size(), own.begin());
        if (stop.Due(std::span(watches).subspan(own.size() + 1))) return ShellEvent::CallEnded;
        if (watches[own.size()].revents != 0 || (exitFd < 0 && Ended(pid)))
            return ShellEvent::Exited;
        if (std::any_of(own.begin(), own.end(), [](const pollfd& w) { return w.revents != 0; }))
            return ShellEvent::Own;
    }
}

int WaitForExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

int HangUpShell(pid_t pid, int exitFd) {
    SignalShell(pid, SIGHUP);
    SignalShell(pid, SIGCONT);
    if (!EndsWithin(pid, exitFd, kHangUpGraceMs)) SignalShell(pid, SIGKILL);
    return WaitForExit(pid);
}

int RunShellHere(const std::string& shell, ShellStop& stop) {
    const bool foreground = DoorHoldsTheTerminal();
    const pid_t pid = SpawnShell(shell);
    if (pid < 0) return -1;
    const UniqueFd exited = ExitWatch(pid);
    ShellEvent event;
    do {
        event = AwaitShell({}, pid, exited.Get(), stop);
    } while (event == ShellEvent::Own);
    const int status =
        event == ShellEvent::CallEnded ? HangUpShell(pid, exited.Get()) : WaitForExit(pid);
    if (foreground) TakeTheTerminalBack();
    return status;
}

}  // namespace kit
