/*
 * Converts between calendar fields and a count of milliseconds since 1970, and gives the current
 * time. Both directions go through whole days, so AddSeconds and DayOfWeek need no calendar rules
 * of their own. Now reads the system clock until SetFixed stores a count in the shared state; from
 * then on it converts that count, which Advance moves, until UseSystem clears the state.
 */
#include "engine/time/Clock.h"

#include <chrono>
#include <ctime>

namespace eng {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so a leap day falls at its end and shifts no later month.
    // For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
    // 719468 gives day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Taking out the leap days first keeps the era's last day in year 399: 146096 becomes 145999,
    // while 146096 / 365 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

struct ClockState {
    bool fixed = false;
    int64_t fixedMs = 0;
    double carry = 0;  // sub-millisecond remainder of Advance
};

ClockState& State() {
    static ClockState s;
    return s;
}

}  // namespace

int64_t DateTime::ToMilliseconds() const {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return ((days * 24 + hour) * 60 + minute) * 60000LL + second * 1000LL + millisecond;
}

DateTime DateTime::FromMilliseconds(int64_t ms) {
    int64_t days = ms / 86400000;
    int64_t rest = ms % 86400000;
    // Division truncates toward zero, so times before 1970 borrow a day: -1 ms becomes day -1 at
    // 23:59:59.999.
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

int DateTime::DayOfWeek() const {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // The remainder runs from -6 to 6, and adding 11 makes it positive: day 0 gives 4, day -1
    // gives 3.
    return static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}

DateTime DateTime::AddSeconds(double s) const {
    return FromMilliseconds(ToMilliseconds() + static_cast<int64_t>(s * 1000.0));
}

DateTime Clock::Now() {
    ClockState& s = State();
    if (s.fixed) return DateTime::FromMilliseconds(s.fixedMs);
    const auto now = std::chrono::system_clock::now();
    const std::time_t tt = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&tt, &local);
    DateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return t;
}

void Clock::SetFixed(const DateTime& now) {
    ClockState& s = State();
    s.fixed = true;
    s.fixedMs = now.ToMilliseconds();
    s.carry = 0;
}

void Clock::UseSystem() {
    State() = ClockState{};
}

bool Clock::IsFixed() {
    return State().fixed;
}

void Clock::Advance(double seconds) {
    ClockState& s = State();
    if (!s.fixed) return;
    // The cast below drops the fraction, so it is carried: two steps of 16.6 ms add 16 and then
    // 17, leaving about 0.2.
    s.carry += seconds * 1000.0;
    const auto whole = static_cast<int64_t>(s.carry);
    s.fixedMs += whole;
    s.carry -= static_cast<double>(whole);
}

}  // namespace eng
