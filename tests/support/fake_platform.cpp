/*
 * Simulates a door's surroundings in fake time, without ever sleeping. Scripted keys, caller
 * bytes, carrier drops and a hangup each carry an instant, and FakePlatform::Wait moves the shared
 * clock to the next one or to the deadline, after which the reads find them due. OpenLine gives
 * out handles on lines that the platform keeps, so what a caller received outlives the handle.
 * FakeDisk stands apart and is registered just for its own lifetime.
 */
#include "tests/support/fake_platform.h"

#include <algorithm>
#include <chrono>

namespace kit::testing {
namespace {

// The fake clock keeps its milliseconds in UTC terms and calls them local.
std::int64_t MsOf(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    // A day past the month's end carries over: 31 February 2027 becomes 3 March.
    const sys_days date = std::chrono::year{year} / month / day;
    const auto time = date + hours{hour} + minutes{minute} + seconds{second};
    return duration_cast<milliseconds>(time.time_since_epoch()).count();
}

// A line device handed to the driver that forwards to a memory line the fake
// keeps, so tests can look at the line after the driver let go of it.
class LineHandle : public LineDevice {
public:
    explicit LineHandle(MemoryLine& line) : line_(line) {}
    void Open(const LineSettings& s) override { line_.Open(s); }
    void Restore() override { line_.Restore(); }
    std::size_t Read(std::span<char> into) override { return line_.Read(into); }
    std::size_t Write(std::string_view bytes) override { return line_.Write(bytes); }
    ModemLines Modem() override { return line_.Modem(); }
    void SetDtr(bool on) override { line_.SetDtr(on); }
    void SetRts(bool on) override { line_.SetRts(on); }
    void SetCtsFlow(bool on) override { line_.SetCtsFlow(on); }
    int Fd() const override { return line_.Fd(); }
    std::optional<WindowSize> CallerWindow() const override { return line_.CallerWindow(); }
    const MemoryLine& Memory() const { return line_; }

private:
    // Owned by the platform, which must outlive the handle. Each line sits behind a unique_ptr, so
    // its address holds when more ports are added.
    MemoryLine& line_;
};

}  // namespace

FakeClock::FakeClock() : now_(MsOf(2026, 12, 23, 12, 0, 0)) {}

CivilTime FakeClock::ToCivil(std::int64_t ms) {
    using namespace std::chrono;
    const sys_time<milliseconds> instant{milliseconds{ms}};
    // Rounding down, not towards zero, keeps instants before 1970 right: -1 ms is 1969-12-31
    // 23:59:59.
    const sys_days date = floor<days>(instant);
    const year_month_day civil{date};
    const hh_mm_ss time{floor<seconds>(instant - date)};
    return {static_cast<int>(civil.year()),
            static_cast<int>(unsigned{civil.month()}),
            static_cast<int>(unsigned{civil.day()}),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(weekday{date}.c_encoding())};
}

void FakeClock::Set(int year, int month, int day, int hour, int minute, int second) {
    now_ = MsOf(year, month, day, hour, minute, second);
}

void FakeClock::SetTimeOfDay(int hour, int minute, int second) {
    const CivilTime t = ToCivil(now_);
    // Milliseconds are dropped, and the clock goes back when the given time is earlier in the day;
    // AdvanceTo never does that.
    Set(t.Year, t.Month, t.Day, hour, minute, second);
}

void FakeConsole::Show(const ScreenImage& image, bool) {
    lastShown = image;
    ++shows;
}

std::string FakeConsole::ReadKey() {
    if (!KeyDue()) return {};
    std::string key = std::move(keys_.front().second);
    keys_.pop_front();
    return key;
}

void FakeConsole::Type(std::string key, std::int64_t atMs) {
    // Keys are kept in the order of the calls, not sorted by instant, and only the front one is
    // looked at. A key for 100 queued behind one for 500 is not read before 500.
    keys_.emplace_back(atMs, std::move(key));
}

void FakeConsole::TypeText(std::string_view text, std::int64_t atMs) {
    for (char c : text)
        Type(std::string(1, c), atMs);
}

std::int64_t FakeConsole::NextKeyAt() const {
    return keys_.empty() ? kNoDeadline : keys_.front().first;
}

bool FakeConsole::KeyDue() const {
    return !keys_.empty() && keys_.front().first <= clock_.NowMs();
}

std::size_t MemoryLine::Read(std::span<char> into) {
    std::size_t n = 0;
    // One read may join several due chunks and split the last: with room for 4, "abc" and "def"
    // give "abcd" and leave "ef" at the front. Bytes already due can still be read after the
    // carrier drops.
    while (n < into.size() && InputDue()) {
        std::string& bytes = input_.front().second;
        const std::size_t take = std::min(bytes.size(), into.size() - n);
        std::copy_n(bytes.begin(), take, into.begin() + static_cast<std::ptrdiff_t>(n));
        bytes.erase(0, take);
        n += take;
        if (bytes.empty()) input_.pop_front();
    }
    return n;
}

std::size_t MemoryLine::Write(std::string_view bytes) {
    if (!CarrierUp()) return bytes.size();  // a dead line swallows output
    // With a budget of 10, a write of 14 bytes takes 10 and the next takes none until a wait
    // refills it, so the sender has to keep the rest.
    const std::size_t take = std::min(bytes.size(), writeBudget);
    received.append(bytes.substr(0, take));
    // SIZE_MAX means no limit and must not be counted down.
    if (writeBudget != SIZE_MAX) writeBudget -= take;
    // Comes after the bytes and the budget are recorded, so the callback sees the line as this
    // write left it.
    if (take > 0 && onWrite) onWrite();
    return take;
}

ModemLines MemoryLine::Modem() {
    return {.CarrierDetect = CarrierUp(),
            .RingIndicator = false,
            .DataSetReady = true,
            .ClearToSend = cts};
}

void MemoryLine::Feed(std::string_view bytes, std::int64_t atMs) {
    input_.emplace_back(atMs, bytes);
}

std::int64_t MemoryLine::NextEventAt() const {
    std::int64_t next = input_.empty() ? kNoDeadline : input_.front().first;
    // A drop counts only while it is still ahead; once past, CarrierUp reports it.
    if (carrierDropAt_ > clock_.NowMs()) next = std::min(next, carrierDropAt_);
    return next;
}

bool MemoryLine::InputDue() const {
    return !input_.empty() && input_.front().first <= clock_.NowMs();
}

FakePlatform::FakePlatform() = default;

bool FakePlatform::OfferConsole(const std::string& directory, int node, std::string& why) {
    // Noted before the answer, so refused offers are listed too.
    offeredConsoles.push_back(directory + " " + std::to_string(node));
    why = consoleRefusal;
    return consoleRefusal.empty();
}

MemoryLine& FakePlatform::Line(int port) {
    auto& line = lines_[port];
    if (!line) line = std::make_unique<MemoryLine>(clock);
    return *line;
}

std::unique_ptr<LineDevice> FakePlatform::OpenLine(int port) {
    // Each call on a present port wraps the same memory line in a new handle, so reopening keeps
    // its input, output and counts.
    if (std::find(absentPorts.begin(), absentPorts.end(), port) != absentPorts.end())
        return nullptr;
    return std::make_unique<LineHandle>(Line(port));
}

void FakePlatform::Wait(std::int64_t deadlineMs, std::span<const LineWatch> watches) {
    // Stops a door that keeps waiting without getting anywhere, for example on a dead line, where
    // the wait returns without moving the clock.
    if (++waits > 5'000'000) throw FakeStall("the door waited five million times");
    // Runs before the next event is worked out, so keys, bytes or drops it schedules for later
    // count in this wait.
    if (onWait) onWait();
    // Keys and bytes already due were left unread on purpose; only what is
    // still to come ends the wait, as with poll() on a drained descriptor.
    std::int64_t next = hangupAt > clock.NowMs() ? hangupAt : kNoDeadline;
    if (console.NextKeyAt() > clock.NowMs()) next = std::min(next, console.NextKeyAt());
    for (auto& [port, line] : lines_) {
        // A dead line wakes a wait only when the wait watches it. (A named
        // pointer, since clang cannot capture a structured binding yet.)
        const MemoryLine* memory = line.get();
        const bool watched = std::any_of(watches.begin(), watches.end(), [&](const LineWatch& w) {
            const auto* handle = dynamic_cast<const LineHandle*>(w.Line);
            return handle != nullptr && &handle->Memory() == memory;
        });
        if (watched && !line->CarrierUp()) return;
        // A spent budget is refilled and the wait ends 1 ms on, ahead of any later event. A
        // refillBudget of 0 keeps the line full; the default of SIZE_MAX lifts the limit after the
        // first budget is spent.
        if (line->writeBudget == 0 && line->refillBudget != 0) {
            line->writeBudget = line->refillBudget;
            clock.Advance(1);
            return;
        }
        if (line->NextEventAt() > clock.NowMs()) next = std::min(next, line->NextEventAt());
    }
    // At 1000, with a key due at 1500, a byte at 1200 and a deadline of 1400, the clock goes to
    // 1200. With the byte gone it would stop at 1400, the key still to come.
    if (next != kNoDeadline && next <= deadlineMs) {
        clock.AdvanceTo(next);
        return;
    }
    if (deadlineMs == kNoDeadline) throw FakeStall("the door waits for input that no test sends");
    clock.AdvanceTo(deadlineMs);
}

FakeDisk::FakeDisk(std::string directory, std::size_t room, int error)
    : directory_(std::move(directory)), room_(room), error_(error) {
    // The destructor sets nullptr, not whatever disk was in use before, so two fake disks must not
    // overlap in time.
    UseDiskSpace(this);
}

FakeDisk::~FakeDisk() {
    UseDiskSpace(nullptr);
}

bool FakeDisk::Holds(std::string_view path) const {
    // The added slash keeps "/tmp/a" from holding "/tmp/ab/x". This compares text only, so the
    // directory is given without a trailing slash and spelled as the paths are.
    return path.starts_with(directory_ + "/");
}

}  // namespace kit::testing
