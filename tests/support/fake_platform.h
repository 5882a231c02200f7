#pragma once
// Fakes of the platform: a clock that jumps straight to deadlines, a console
// with scripted keys, memory lines that record what the caller received,
// feed the caller's keys and can drop the carrier, and a disk that fills up.
// A wait that nothing could ever end throws FakeStall, so a test that forgot
// a key fails instead of hanging.

#include <cerrno>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/platform/os/disk_space.h"
#include "kit/platform/platform.h"

namespace kit::testing {

struct FakeStall : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Starts at 2026-12-23 12:00:00 (UTC, whatever the machine's zone): the
// dates in the unit tests' files are made around that day, never around
// the day the tests run.
class FakeClock : public Clock {
public:
    FakeClock();
    std::int64_t NowMs() override { return now_; }
    CivilTime ToCivil(std::int64_t ms) override;

    void Set(int year, int month, int day, int hour, int minute, int second);
    void SetTimeOfDay(int hour, int minute, int second);  // keeps the date
    void Advance(std::int64_t ms) { now_ += ms; }
    void AdvanceTo(std::int64_t ms) {
        if (ms > now_) now_ = ms;
    }

private:
    std::int64_t now_;
};

class FakeConsole : public Console {
public:
    explicit FakeConsole(FakeClock& clock) : clock_(clock) {}

    bool HasTerminal() const override { return terminal; }
    void Show(const ScreenImage& image, bool now) override;
    std::string ReadKey() override;
    std::vector<int> InputFds() const override { return {}; }
    void Absorb() override {}
    void Release() override { ++releases; }
    void Reclaim() override { ++reclaims; }

    // Queues one local key (one character, or "\0" + scan code) to arrive at
    // the given instant (0: at once).
    void Type(std::string key, std::int64_t atMs = 0);
    // Queues each character of the text as a key.
    void TypeText(std::string_view text, std::int64_t atMs = 0);
    static std::string Extended(int scanCode) { return std::string(1, '\0') + char(scanCode); }
    // The instant of the next scripted key, or kNoDeadline.
    std::int64_t NextKeyAt() const;
    bool KeyDue() const;

    bool terminal = true;
    ScreenImage lastShown{};
    int shows = 0;
    int releases = 0;
    int reclaims = 0;

private:
    FakeClock& clock_;
    std::deque<std::pair<std::int64_t, std::string>> keys_;
};

class MemoryLine : public LineDevice {
public:
    explicit MemoryLine(FakeClock& clock) : clock_(clock) {}

    void Open(const LineSettings& s) override {
        settings = s;
        ++opens;
        foundDtr = dtr;
        foundRts = rts;
    }
    void Restore() override {
        ++restores;
        dtr = foundDtr;
        rts = foundRts;
    }
    std::size_t Read(std::span<char> into) override;
    std::size_t Write(std::string_view bytes) override;
    ModemLines Modem() override;
    void SetDtr(bool on) override { dtr = on; }
    void SetRts(bool on) override { rts = on; }
    void SetCtsFlow(bool on) override { ctsFlow = on; }
    int Fd() const override { return -1; }
    std::optional<WindowSize> CallerWindow() const override { return window; }

    // The caller types these bytes at the given instant (0: at once).
    void Feed(std::string_view bytes, std::int64_t atMs = 0);
    void DropCarrier(std::int64_t atMs = 0) { carrierDropAt_ = atMs; }
    bool CarrierUp() const { return clock_.NowMs() < carrierDropAt_; }
    std::int64_t NextEventAt() const;
    bool InputDue() const;

    std::string received;  // every byte the caller received, in order
    LineSettings settings{};
    bool dtr = true, rts = true, ctsFlow = false;
    bool foundDtr = true, foundRts = true;
    bool cts = true;
    int opens = 0, restores = 0;
    std::optional<WindowSize> window;  // as the caller's terminal reported it
    // Bytes one Write may still take; a wait that watches for room refills it.
    std::size_t writeBudget = SIZE_MAX;
    std::size_t refillBudget = SIZE_MAX;
    // Called after each Write that took bytes: a caller answering output.
    std::function<void()> onWrite;

private:
    FakeClock& clock_;
    std::deque<std::pair<std::int64_t, std::string>> input_;
    std::int64_t carrierDropAt_ = INT64_MAX;
};

// A disk standing in for the real one under a directory, for as long as it
// lives: it has room for so many more bytes past the ends of files, then
// fails the rest of a write as a full disk (ENOSPC) or a full quota
// (EDQUOT) does. Files elsewhere are on the real disk.
class FakeDisk : public DiskSpace {
public:
    FakeDisk(std::string directory, std::size_t room, int error = ENOSPC);
    ~FakeDisk() override;
    FakeDisk(const FakeDisk&) = delete;
    FakeDisk& operator=(const FakeDisk&) = delete;

    bool Holds(std::string_view path) const override;
    std::size_t Room() const override { return room_; }
    void Use(std::size_t bytes) override { room_ -= bytes; }
    int Error() const override { return error_; }

    // Room made on the disk again: it takes all that comes from now on.
    void Free() { room_ = SIZE_MAX; }

private:
    std::string directory_;
    std::size_t room_;
    int error_;
};

class FakePlatform : public Platform {
public:
    FakePlatform();

    Clock& Time() override { return clock; }
    Console& Sysop() override { return console; }
    bool OfferConsole(const std::string& directory, int node, std::string& why) override;
    void ChooseLine(const LineChoice& choice) override { chosenLine = choice; }
    std::unique_ptr<LineDevice> OpenLine(int port) override;
    void Wait(std::int64_t deadlineMs, std::span<const LineWatch> lines) override;
    bool HangupRequested() override { return clock.NowMs() >= hangupAt; }
    int RunShell(std::span<const LineWatch>) override { return shell ? shell() : 0; }
    void TellOperator(std::string_view message) override { told.emplace_back(message); }

    // The memory line behind a port; made on first use. Ports listed in
    // `absentPorts` have no line (no UART answers there).
    MemoryLine& Line(int port = 1);

    FakeClock clock;
    FakeConsole console{clock};
    std::vector<int> absentPorts;
    LineChoice chosenLine;
    std::function<int()> shell;
    std::vector<std::string> told;
    // Every console socket offered, as "directory node"; an offer fails
    // with this reason when it is not empty.
    std::vector<std::string> offeredConsoles;
    std::string consoleRefusal;
    std::int64_t hangupAt = INT64_MAX;
    int waits = 0;
    // Called as each wait begins: what another node does while this one
    // waits (lets go of a lock, replaces a file).
    std::function<void()> onWait;

private:
    std::map<int, std::unique_ptr<MemoryLine>> lines_;
};

}  // namespace kit::testing
