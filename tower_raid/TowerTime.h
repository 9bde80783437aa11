#pragma once

#include <cstdint>
#include <string>

// A tower play time as the clock, the lobby, the result and the ranking print it: the seconds
// rounded to hundredths first, then split, so 59.996 s reads one minute, never "60" seconds.
struct TowerTime {
    int32_t hours = 0;
    int32_t minutes = 0;  // within the hour
    int32_t seconds = 0;
    int32_t hundredths = 0;

    static TowerTime Of(float seconds);
    // "MM : SS : hh", the minutes counted within the hour.
    std::string MinutesText() const;
    // Writes MinutesText into text, reusing its storage: the clock writes it every frame.
    void WriteMinutes(std::string& text) const;
};
