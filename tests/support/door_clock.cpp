/*
 * Holds one moment of local time and derives from it both the start time handed to a door and the
 * dates that tests compare. Put notes the real time of the first start, and LatestMs adds the real
 * time gone since. DatesSoFar builds on that, and Undated, ShowedMonth and InOneMonth build on
 * DatesSoFar, so their answers can change while a test runs; Date and Month stay at the moment.
 */
#include "tests/support/door_clock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace kit::testing {
namespace {

// A plain day: mid-month, mid-day, far from any boundary.
constexpr const char* kPlainMoment = "2027-06-15 12:00:00";

std::int64_t RealNowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// The %c catches trailing text by making the count 7. Ranges are not checked: mktime carries an
// excess over, so 2027-02-30 becomes 2 March.
std::int64_t MomentMs(const std::string& text) {
    std::tm local{};
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &local.tm_year, &local.tm_mon,
                    &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec, &rest) != 6)
        throw std::runtime_error("DOORKIT_TEST_MOMENT is not YYYY-MM-DD HH:MM:SS: " + text);
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local)) * 1000;
}

std::tm LocalOf(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::string DateText(const std::tm& local) {
    char text[16];
    std::strftime(text, sizeof text, "%m-%d-%Y", &local);
    return text;
}

}  // namespace

DoorClock::DoorClock()
    : momentMs_(MomentMs(std::getenv("DOORKIT_TEST_MOMENT") ? std::getenv("DOORKIT_TEST_MOMENT")
                                                            : kPlainMoment)) {}

std::int64_t DoorClock::LatestMs() const {
    return startedAtMs_ == 0 ? momentMs_ : momentMs_ + (RealNowMs() - startedAtMs_);
}

void DoorClock::Put(Command& command) const {
    // Later doors start at the same moment, so the first one is the furthest ahead and bounds them
    // all.
    std::call_once(started_, [this] { startedAtMs_ = RealNowMs(); });
    const std::filesystem::path door = command.Argv.at(0);
    // bin/door becomes bin/fixed-clock/door; a second Put of the same command would add the
    // directory again.
    command.Argv[0] = (door.parent_path() / "fixed-clock" / door.filename()).string();
    command.Environment.emplace_back("DOORKIT_TEST_CLOCK", std::to_string(momentMs_));
}

std::string DoorClock::Date(int daysOn) const {
    std::tm local = LocalOf(momentMs_);
    // 15 June and 20 days on gives day 35, which mktime turns into 5 July.
    local.tm_mday += daysOn;
    local.tm_isdst = -1;
    std::mktime(&local);
    return DateText(local);
}

int DoorClock::Month() const {
    return LocalOf(momentMs_).tm_mon + 1;
}

std::vector<std::string> DoorClock::DatesSoFar() const {
    std::vector<std::string> dates;
    const std::string last = DateText(LocalOf(LatestMs()));
    // From 2027-12-31 23:59:59, two seconds later, this gives 12-31-2027 and 01-01-2028.
    for (int day = 0; dates.empty() || dates.back() != last; ++day)
        dates.push_back(Date(day));
    return dates;
}

std::string DoorClock::Undated(std::string text) const {
    for (const std::string& date : DatesSoFar()) {
        // The replacement holds no digits, so searching on from the same place cannot match it
        // again.
        for (std::size_t at = text.find(date); at != std::string::npos; at = text.find(date, at))
            text.replace(at, date.size(), "MM-DD-YYYY");
    }
    return text;
}

bool DoorClock::ShowedMonth(int month) const {
    const std::vector<std::string> dates = DatesSoFar();
    return std::any_of(dates.begin(), dates.end(), [&](const std::string& date) {
        return std::stoi(date.substr(0, 2)) == month;
    });
}

bool DoorClock::InOneMonth() const {
    const std::vector<std::string> dates = DatesSoFar();
    return dates.front().substr(0, 2) == dates.back().substr(0, 2);
}

}  // namespace kit::testing
