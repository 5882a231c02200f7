#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "tests/support/emulator.h"

extern char** environ;

namespace kit::testing {
namespace {

// Everything the child needs, built before fork() so that the child itself
// only makes async-signal-safe calls.
struct LaunchPlan {
    std::string Path;
    std::vector<std::string> ArgvText;
    // Points into ArgvText, as Env does into EnvText, so the texts must not change once the
    // pointers are taken. Moving the plan keeps them valid; a copy would still point into the old
    // one.
    std::vector<char*> Argv;
    std::vector<std::string> EnvText;
    std::vector<char*> Env;
    std::vector<InheritedFd> Fds;
    std::vector<int> Staging;    // a parking place per entry of Fds
    std::vector<bool> IsTarget;  // indexed by child descriptor number
    ControllingTerminal Terminal;
    std::string WorkDir;
    std::optional<std::uint64_t> FileSizeLimit;
};

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts)
        pointers.push_back(text.data());
    // execve() finds the end of the list by this null pointer.
    pointers.push_back(nullptr);
    return pointers;
}

std::map<std::string, std::string> MergedEnvironment(const Command& command) {
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const size_t equals = text.find('=');
        if (equals != std::string_view::npos) {
            merged[std::string(text.substr(0, equals))] = std::string(text.substr(equals + 1));
        }
    }
    // The project's scripts that start a built program (tools/try-telnet)
    // start it through this.
    if (UnderEmulator()) merged["DOORKIT_EMULATOR"] = DOORKIT_TEST_EMULATOR;
    for (const auto& [name, value] : command.Environment)
        merged[name] = value;
    return merged;
}

std::string ProgramPath(const std::string& program, const std::string& searchPath) {
    namespace fs = std::filesystem;
    // Made absolute now, because the child changes to WorkDir before execve() and a relative path
    // would then be looked up from there.
    if (program.find('/') != std::string::npos) return fs::absolute(program).string();
    size_t start = 0;
    // For "/a:/b" the passes cover 0 to 2 and 3 to 5; start is then 6, past the length 5, and the
    // loop ends.
    while (start <= searchPath.size()) {
        const size_t end = std::min(searchPath.find(':', start), searchPath.size());
        const fs::path candidate = fs::path(searchPath.substr(start, end - start)) / program;
        // Directories can pass the X_OK test too, hence the second check.
        if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) {
            return candidate.string();
        }
        start = end + 1;
    }
    throw std::runtime_error("no program " + program + " in PATH");
}

// Bytes 18 and 19 of an ELF file's header name the machine its program is
// for; nothing when the file is no ELF file.
std::optional<std::array<char, 2>> ElfMachine(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<char, 20> header{};
    if (!file.read(header.data(), header.size()) || std::string_view(header.data(), 4) != "\177ELF")
        return std::nullopt;
    return std::array<char, 2>{header[18], header[19]};
}

// The command line with the emulator's words before the program of the
// machine the tests are built for that it starts: the program itself (found
// at `program`), or, when that is a program of this machine (a shell,
// tmux), the first such program among its arguments, which it is to start.
// A script in its place starts the doors it is given through
// DOORKIT_EMULATOR itself. Only under an emulator.
std::vector<std::string> ThroughEmulator(std::vector<std::string> argv,
                                         const std::string& program) {
    const std::vector<std::string> emulator = EmulatorWords();
    if (emulator.empty()) return argv;
    static const auto ownMachine = ElfMachine("/proc/self/exe");
    const auto machine = ElfMachine(program);
    size_t at = 0;
    if (machine != ownMachine) {
        if (!machine) return argv;
        at = 1;
        while (at < argv.size() &&
               (argv[at].find('/') == std::string::npos || ElfMachine(argv[at]) != ownMachine))
            ++at;
        if (at == argv.size()) return argv;
    }
    argv[at] = at == 0 ? program : argv[at];
    argv.insert(argv.begin() + static_cast<std::ptrdiff_t>(at), emulator.begin(), emulator.end());
    return argv;
}

LaunchPlan MakePlan(const Command& command, const std::vector<InheritedFd>& standard,
                    ControllingTerminal terminal) {
    if (command.Argv.empty()) throw std::invalid_argument("a child needs a program");
    LaunchPlan plan;
    const auto environment = MergedEnvironment(command);
    const auto path = environment.find("PATH");
    const std::string searchPath = path == environment.end() ? "/usr/bin:/bin" : path->second;
    plan.ArgvText = ThroughEmulator(command.Argv, ProgramPath(command.Argv[0], searchPath));
    plan.Path = ProgramPath(plan.ArgvText[0], searchPath);
    plan.Argv = Pointers(plan.ArgvText);
    for (const auto& [name, value] : environment)
        plan.EnvText.push_back(name + "=" + value);
    plan.Env = Pointers(plan.EnvText);
    plan.Fds = standard;
    plan.Fds.insert(plan.Fds.end(), command.Inherited.begin(), command.Inherited.end());
    plan.Staging.resize(plan.Fds.size());
    int highest = 0;
    for (const auto& fd : plan.Fds)
        highest = std::max(highest, fd.ChildFd);
    plan.IsTarget.resize(static_cast<size_t>(highest) + 1);
    for (const auto& fd : plan.Fds)
        plan.IsTarget[static_cast<size_t>(fd.ChildFd)] = true;
    plan.Terminal = terminal;
    plan.WorkDir = command.WorkDir;
    plan.FileSizeLimit = command.FileSizeLimit;
    return plan;
}

[[noreturn]] void Fail(int report) {
    // Saved first, since write() may change errno.
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(report, &error, sizeof error);
    ::_exit(127);
}

// Runs in the forked child: only async-signal-safe calls from here on.
[[noreturn]] void RunChild(LaunchPlan& plan, int report) {
    // The test's signal settings (an ignored SIGPIPE above all) are not the
    // door's.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    // The call fails for SIGKILL and SIGSTOP, whose handling cannot be changed, so its result is
    // not looked at.
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &standard, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (plan.FileSizeLimit) {
        // An ignored signal stays ignored across execve().
        struct sigaction ignore {};
        // With SIGXFSZ ignored, a write beyond the limit fails with EFBIG instead of killing the
        // program.
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, nullptr);
        const rlimit limit{*plan.FileSizeLimit, *plan.FileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) < 0) Fail(report);
    }

    // Park the report and every source above all the targets first, so that
    // placing one descriptor never closes another that is still needed.
    const int parking = static_cast<int>(plan.IsTarget.size());
    // F_DUPFD_CLOEXEC picks the lowest free number from parking upwards and marks the copy to
    // close at execve(), which is how the parent learns of a good start.
    const int parkedReport = ::fcntl(report, F_DUPFD_CLOEXEC, parking);
    if (parkedReport < 0) Fail(report);
    report = parkedReport;
    // Makes the child leader of a new session and process group, both numbered by its pid. The
    // destructor's kill(-pid_) relies on the group, and TIOCSCTTY below works only for a session
    // leader.
    if (::setsid() < 0) Fail(report);
    for (size_t i = 0; i < plan.Fds.size(); ++i) {
        plan.Staging[i] = ::fcntl(plan.Fds[i].ParentFd, F_DUPFD_CLOEXEC, parking);
        if (plan.Staging[i] < 0) Fail(report);
    }
    for (size_t i = 0; i < plan.Fds.size(); ++i) {
        // dup2() leaves close-on-exec off on the new descriptor, so the targets outlive execve()
        // while the parked copies do not.
        if (::dup2(plan.Staging[i], plan.Fds[i].ChildFd) < 0) Fail(report);
    }
    // Nothing else of the test's leaks into the door.
    for (int fd = 0; fd < parking; ++fd) {
        // The parked report lies above this range and is needed until execve(), so the higher
        // descriptors are only marked to close, not closed here.
        if (!plan.IsTarget[static_cast<size_t>(fd)]) ::close(fd);
    }
    ::close_range(static_cast<unsigned>(parking), ~0U, CLOSE_RANGE_CLOEXEC);

    if (plan.Terminal == ControllingTerminal::StandardInput && ::ioctl(0, TIOCSCTTY, 0) < 0) {
        Fail(report);
    }
    if (!plan.WorkDir.empty() && ::chdir(plan.WorkDir.c_str()) < 0) Fail(report);
    ::execve(plan.Path.c_str(), plan.Argv.data(), plan.Env.data());
    // Reached only if execve() failed, as it does not return otherwise.
    Fail(report);
}

}  // namespace

void PrintTo(const ExitStatus& status, std::ostream* out) {
    if (status.Signal != 0) {
        *out << "killed by signal " << status.Signal;
    } else {
        *out << "exit code " << status.Code;
    }
}

ChildProcess::ChildProcess(const Command& command, const std::vector<InheritedFd>& standard,
                           ControllingTerminal terminal) {
    LaunchPlan plan = MakePlan(command, standard, terminal);
    int reportEnds[2];
    CheckCall(::pipe2(reportEnds, O_CLOEXEC), "pipe2");
    UniqueFd reportRead(reportEnds[0]);
    UniqueFd reportWrite(reportEnds[1]);

    pid_ = CheckCall(::fork(), "fork");
    if (pid_ == 0) RunChild(plan, reportWrite.Get());
    // Must come before the read: while the parent held a write end itself, the read would never
    // see the pipe end and a good start would hang.
    reportWrite.Reset();

    // The report pipe closes unread when execve() succeeds.
    int error = 0;
    ssize_t n;
    do {
        n = ::read(reportRead.Get(), &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    // Bytes in the pipe mean that RunChild failed. The child is collected here because the
    // destructor does not run when a constructor throws.
    if (n > 0) {
        ::waitpid(pid_, nullptr, 0);
        errno = error;
        ThrowSystemError("cannot start " + plan.Path);
    }
    // Through syscall(): glibc 2.36 declares pidfd_open() without C linkage.
    exitFd_ = UniqueFd(static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0)));
    if (!exitFd_) {
        // Kept aside because kill() and waitpid() may change errno before it is reported.
        const int openError = errno;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        errno = openError;
        ThrowSystemError("pidfd_open");
    }
}

ChildProcess::~ChildProcess() {
    if (!status_) {
        // The whole session, so that helpers it started go with it.
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::optional<ExitStatus> ChildProcess::WaitExit(milliseconds timeout) {
    // waitpid() can collect a process only once, so later calls get the status kept from the
    // first.
    if (status_) return status_;
    const Deadline deadline(timeout);
    pollfd entry{exitFd_.Get(), POLLIN, 0};
    int ready;
    do {
        // The time left is worked out again after each interruption, so that signals do not
        // lengthen the wait.
        ready = ::poll(&entry, 1, static_cast<int>(deadline.Remaining().count()));
    } while (ready < 0 && errno == EINTR);
    // On a timeout status_ stays empty, so the caller may wait again or kill the process.
    if (ready <= 0) return std::nullopt;
    int raw = 0;
    // The pidfd becomes readable when the process has ended, so this does not block.
    CheckCall(::waitpid(pid_, &raw, 0), "waitpid");
    status_ = WIFSIGNALED(raw) ? ExitStatus::KilledBy(WTERMSIG(raw))
                               : ExitStatus::Exited(WEXITSTATUS(raw));
    return status_;
}

void ChildProcess::Kill(int signal) {
    if (!status_) ::kill(pid_, signal);
}

}  // namespace kit::testing
