#include "kit/platform/windows/windows_platform.h"

#include <windows.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "kit/platform/modem_watch.h"
#include "kit/platform/os/descriptor.h"
#include "kit/platform/windows/line/windows_line.h"
#include "kit/platform/windows/os/command_shell.h"
#include "kit/platform/windows/os/wait_handle.h"

namespace kit {
namespace {

void AddHandle(std::vector<HANDLE>& handles, int number) {
    if (number < 0) return;
    const HANDLE handle = WaitHandleOf(number);
    if (std::find(handles.begin(), handles.end(), handle) == handles.end())
        handles.push_back(handle);
}

// Milliseconds for a wait until the deadline.
DWORD TimeoutUntil(std::int64_t deadlineMs, std::int64_t nowMs) {
    if (deadlineMs == kNoDeadline) return INFINITE;
    return static_cast<DWORD>(std::clamp<std::int64_t>(deadlineMs - nowMs, 0, INFINITE - 1));
}

}  // namespace

WindowsPlatform::WindowsPlatform(ConsoleChoice choice, std::optional<std::int64_t> clockStartsAtMs)
    : clock_(clockStartsAtMs) {
    if (choice == ConsoleChoice::Detect) console_ = WindowsConsole::OfThisProcess(clock_);
}

Console& WindowsPlatform::Sysop() {
    if (console_) return *console_;
    return headless_;
}

bool WindowsPlatform::OfferConsole(const std::string&, int, std::string& why) {
    why =
        "a console attaches to doors on Linux only; on Windows the sysop sees the door's own "
        "console";
    return false;
}

std::unique_ptr<LineDevice> WindowsPlatform::OpenLine(int port) {
    lineFailure_.clear();
    return OpenWindowsLine(line_, port, lineFailure_);
}

void WindowsPlatform::Wait(std::int64_t deadlineMs, std::span<const LineWatch> lines) {
    std::vector<HANDLE> handles = {control_.WakeEvent()};
    const std::vector<int> consoleHandles = Sysop().InputFds();
    for (int number : consoleHandles)
        AddHandle(handles, number);
    const std::size_t consoleEnd = handles.size();
    for (const LineWatch& watch : lines) {
        if (watch.Line == nullptr) continue;
        AddHandle(handles, watch.Line->Fd());
        if (watch.WantWrite) AddHandle(handles, watch.Line->OutputFd());
    }

    // Each handle is signalled only by what arrives during the wait, as a
    // descriptor turns readable: the console while events wait unread, a
    // line while its system has bytes the door has not read, room it asked
    // for, or its end. Modem lines are looked at every second, and only
    // while a port has them.
    const bool lookAtModems = AnyModemLines(lines);
    for (;;) {
        const std::int64_t now = clock_.NowMs();
        if (now >= deadlineMs) return;
        DWORD timeout = TimeoutUntil(deadlineMs, now);
        if (lookAtModems) timeout = std::min<DWORD>(timeout, kModemLookMs);
        const DWORD woke = ::WaitForMultipleObjects(static_cast<DWORD>(handles.size()),
                                                    handles.data(), FALSE, timeout);
        if (woke != WAIT_TIMEOUT) break;
        if (lookAtModems && ModemCarrierGone(lines)) return;
    }
    // Keys that came are taken into the console, so that its handle stops
    // answering until more arrive.
    const auto console = std::span(handles).subspan(1, consoleEnd - 1);
    if (std::any_of(console.begin(), console.end(),
                    [](HANDLE h) { return ::WaitForSingleObject(h, 0) == WAIT_OBJECT_0; }))
        Sysop().Absorb();
}

int WindowsPlatform::RunShell(std::span<const LineWatch> lines) {
    if (!console_) return -1;
    control_.LeaveInterruptsToShell(true);
    console_->Release();
    const int status = RunCommandShell(control_, lines);
    console_->Reclaim();
    control_.LeaveInterruptsToShell(false);
    return status;
}

void WindowsPlatform::TellOperator(std::string_view message) {
    std::string line(message);
    line += "\r\n";
    DWORD written = 0;
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    if (error != nullptr && error != INVALID_HANDLE_VALUE)
        ::WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace kit
