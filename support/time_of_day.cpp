/*
 * Formats a clock reading as text rounded to the second, and takes the tail of a string.
 */
#include "support/time_of_day.h"

#include "support/run_time_error.h"

namespace linefigs {

namespace {
void appendTwoDigits(std::string& out, int value) {
    out.push_back(static_cast<char>('0' + value / 10 % 10));
    out.push_back(static_cast<char>('0' + value % 10));
}
}  // namespace

std::string timeString(const TimeOfDay& now) {
    int hours = now.hours;
    int minutes = now.minutes;
    int seconds = now.seconds;
    if (now.hundredths >= 50) ++seconds;
    // The carry has to run from seconds up to hours: 9:59:59.50 becomes 9:59:60, then 9:60:00,
    // then 10:00:00.
    if (seconds == 60) {
        seconds = 0;
        ++minutes;
    }
    if (minutes == 60) {
        minutes = 0;
        ++hours;  // not wrapped: the last half second of the day reads 24:00:00
    }
    std::string text;
    text.reserve(8);
    appendTwoDigits(text, hours);
    text.push_back(':');
    appendTwoDigits(text, minutes);
    text.push_back(':');
    appendTwoDigits(text, seconds);
    return text;
}

std::string rightChars(std::string_view s, int n) {
    // Tested before the cast, which would turn -1 into a huge count and so return all of s.
    if (n < 0) raiseError(errorCode::illegalFunctionCall, ServiceId::RightChars);
    const auto count = static_cast<std::size_t>(n);
    // Keeps the subtraction below from wrapping round when count is larger than the size.
    if (count >= s.size()) return std::string(s);
    return std::string(s.substr(s.size() - count));
}

}  // namespace linefigs
