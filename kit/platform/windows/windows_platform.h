#pragma once
// The platform on Windows: the wall clock, the sysop's console on the
// console the door was started in (none when it has none), the caller's
// line devices, and the one wait, on the handles of all of them.

#include <cstdint>
#include <memory>
#include <optional>

#include "kit/platform/console/headless_console.h"
#include "kit/platform/os/real_clock.h"
#include "kit/platform/platform.h"
#include "kit/platform/system_platform.h"
#include "kit/platform/windows/console/windows_console.h"
#include "kit/platform/windows/os/control_watch.h"

namespace kit {

class WindowsPlatform : public Platform {
public:
    // `clockStartsAtMs`: as RealClock's, for a door's tests.
    explicit WindowsPlatform(ConsoleChoice choice = ConsoleChoice::Detect,
                             std::optional<std::int64_t> clockStartsAtMs = std::nullopt);

    Clock& Time() override { return clock_; }
    Console& Sysop() override;
    // Consoles attach through a Unix socket and a pty, which the door has
    // on Linux only.
    bool OfferConsole(const std::string& directory, int node, std::string& why) override;
    void ChooseLine(const LineChoice& choice) override { line_ = choice; }
    std::unique_ptr<LineDevice> OpenLine(int port) override;
    std::string LineFailure() const override { return lineFailure_; }
    void Wait(std::int64_t deadlineMs, std::span<const LineWatch> lines) override;
    bool HangupRequested() override { return control_.HangupRequested(); }
    // The console's command interpreter (%ComSpec%, else cmd.exe) in the
    // console, ended when the call ends under it; its exit status, or -1
    // when the door has no console or it cannot start.
    int RunShell(std::span<const LineWatch> lines) override;
    // On standard error, when it leads anywhere.
    void TellOperator(std::string_view message) override;

private:
    RealClock clock_;
    ControlWatch control_;
    HeadlessConsole headless_;
    std::unique_ptr<WindowsConsole> console_;  // none when headless
    LineChoice line_;
    std::string lineFailure_;
};

}  // namespace kit
