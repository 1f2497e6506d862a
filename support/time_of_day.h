#pragma once

#include <string>
#include <string_view>

namespace linefigs {

// The time of day as the platform's clock gives it.
struct TimeOfDay {
    int hours = 0;       // 0-23
    int minutes = 0;     // 0-59
    int seconds = 0;     // 0-59
    int hundredths = 0;  // 0-99
};

// "hh:mm:ss", rounded to the nearest second; the hours are not wrapped (24:00:00).
std::string timeString(const TimeOfDay& now);

// The last n characters of s (all of s when n exceeds its length); n < 0 raises error 5.
std::string rightChars(std::string_view s, int n);

}  // namespace linefigs
