/*
 * Splits a play time in seconds into clock fields and prints it without the hours.
 */
#include "tower_raid/TowerTime.h"

#include <cmath>
#include <cstdio>

TowerTime TowerTime::Of(float seconds) {
    TowerTime t;
    // NaN, infinity, zero and negative times all give 00 : 00 : 00; the test also keeps NaN and
    // infinity out of the integer cast below.
    if (!std::isfinite(seconds) || seconds <= 0) return t;
    // Hundredths rounded half away from zero, as the "00.00" format rounds.
    const auto total = static_cast<int64_t>(std::floor(static_cast<double>(seconds) * 100 + 0.5));
    // For 3725.5 s total is 372550: whole is 3725, giving 50 hundredths, 5 seconds, 2 minutes and
    // 1 hour, printed as "02 : 05 : 50".
    const int64_t whole = total / 100;
    t.hundredths = static_cast<int32_t>(total % 100);
    t.seconds = static_cast<int32_t>(whole % 60);
    t.minutes = static_cast<int32_t>(whole % 3600 / 60);
    t.hours = static_cast<int32_t>(whole / 3600);
    return t;
}

void TowerTime::WriteMinutes(std::string& text) const {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%02d : %02d : %02d", minutes, seconds, hundredths);
    text.assign(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string TowerTime::MinutesText() const {
    std::string text;
    WriteMinutes(text);
    return text;
}
