#pragma once

#include <cstdint>

namespace eng {

// Local date and time of the device, to the millisecond.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

    int DayOfWeek() const;           // 0 Sunday .. 6 Saturday
    int64_t ToMilliseconds() const;  // since 1970-01-01 00:00 local
    static DateTime FromMilliseconds(int64_t ms);
    DateTime AddSeconds(double s) const;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The device clock. Tests fix it; a fixed clock moves on with each frame's unscaled time.
class Clock {
  public:
    static DateTime Now();
    static void SetFixed(const DateTime& now);
    static void UseSystem();
    static bool IsFixed();
    static void Advance(double seconds);  // called by the frame loop; moves a fixed clock only
};

}  // namespace eng
