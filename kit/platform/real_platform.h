#pragma once
// The platform on Linux: the wall clock, the sysop's console on the
// terminal the door was started from (and one that attaches through a
// socket when the door offers it), the caller's line devices, and the one
// wait, a poll() on all of them.

#include <cstdint>
#include <memory>
#include <optional>

#include "kit/platform/console/attachable_console.h"
#include "kit/platform/console/headless_console.h"
#include "kit/platform/console/terminal_console.h"
#include "kit/platform/line/caller_terminal.h"
#include "kit/platform/os/real_clock.h"
#include "kit/platform/os/signal_watch.h"
#include "kit/platform/platform.h"
#include "kit/platform/system_platform.h"

namespace kit {

class RealPlatform : public Platform {
public:
    // `clockStartsAtMs`: as RealClock's, for a door's tests.
    explicit RealPlatform(ConsoleChoice choice = ConsoleChoice::Detect,
                          std::optional<std::int64_t> clockStartsAtMs = std::nullopt);

    Clock& Time() override { return clock_; }
    Console& Sysop() override { return console_; }
    bool OfferConsole(const std::string& directory, int node, std::string& why) override {
        return console_.Offer(directory, node, why);
    }
    void ChooseLine(const LineChoice& choice) override;
    std::unique_ptr<LineDevice> OpenLine(int port) override;
    std::string LineFailure() const override { return lineFailure_; }
    void Wait(std::int64_t deadlineMs, std::span<const LineWatch> lines) override;
    bool HangupRequested() override { return signals_.HangupRequested(); }
    // The sysop's $SHELL (else /bin/sh) on the terminal of the console whose
    // key asked for it, hung up when the call ends under it; the exit
    // status, or -1 when that console has no terminal or the shell cannot
    // start.
    int RunShell(std::span<const LineWatch> lines) override;
    // On standard error, unless that is the same file as the caller's
    // line (STDIO): then nowhere.
    void TellOperator(std::string_view message) override;

private:
    // First, so that it goes last: the caller's terminal gets its mode back
    // after everything else (see CallerTerminal).
    CallerTerminal callerTerminal_;
    RealClock clock_;
    SignalWatch signals_;
    HeadlessConsole headless_;
    std::unique_ptr<TerminalConsole> terminal_;  // none when headless
    // Over the terminal or the headless console; goes first.
    AttachableConsole console_;
    LineChoice line_;
    std::string lineFailure_;
    // Standard input and output are the caller's line (STDIO).
    bool callerOnStandardIo_;
};

}  // namespace kit
