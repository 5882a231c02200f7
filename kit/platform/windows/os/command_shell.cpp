#include "kit/platform/windows/os/command_shell.h"

#include <windows.h>

#include <algorithm>

namespace kit {
namespace {

// A job whose processes all end when the job's last handle closes.
struct Job {
    Job() : Handle(::CreateJobObjectW(nullptr, nullptr)) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (Handle != nullptr)
            ::SetInformationJobObject(Handle, JobObjectExtendedLimitInformation, &limits,
                                      sizeof limits);
    }
    ~Job() {
        if (Handle != nullptr) ::CloseHandle(Handle);
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    HANDLE Handle;
};

bool CallerGone(std::span<const LineWatch> lines) {
    return std::any_of(lines.begin(), lines.end(), [](const LineWatch& watch) {
        return watch.Line != nullptr && !watch.Line->Modem().CarrierDetect;
    });
}

}  // namespace

std::string CommandInterpreter() {
    char path[MAX_PATH];
    const DWORD length = ::GetEnvironmentVariableA("ComSpec", path, sizeof path);
    return length > 0 && length < sizeof path ? std::string(path, length) : "cmd.exe";
}

int RunCommandShell(ControlWatch& control, std::span<const LineWatch> lines) {
    const Job job;
    std::string commandLine = "\"" + CommandInterpreter() + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION shell{};
    // Nothing of the door's is inherited: the caller's socket must not stay
    // open in a program the sysop left running.
    if (::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                         nullptr, nullptr, &startup, &shell) == 0) {
        return -1;
    }
    if (job.Handle != nullptr) ::AssignProcessToJobObject(job.Handle, shell.hProcess);
    ::ResumeThread(shell.hThread);
    ::CloseHandle(shell.hThread);

    // A line tells its end only when looked at, as a modem's carrier does:
    // once a second, while keys the caller types meanwhile wait unread.
    const HANDLE watched[] = {shell.hProcess, control.WakeEvent()};
    bool callEnded = false;
    while (::WaitForMultipleObjects(2, watched, FALSE, kModemLookMs) != WAIT_OBJECT_0) {
        if (control.HangupRequested() || CallerGone(lines)) {
            callEnded = true;
            break;
        }
    }
    if (callEnded) {
        if (job.Handle == nullptr || ::TerminateJobObject(job.Handle, 1) == 0)
            ::TerminateProcess(shell.hProcess, 1);
        ::WaitForSingleObject(shell.hProcess, INFINITE);
    }
    DWORD status = 0;
    const bool known = ::GetExitCodeProcess(shell.hProcess, &status) != 0;
    ::CloseHandle(shell.hProcess);
    return known ? static_cast<int>(status) : -1;
}

}  // namespace kit
