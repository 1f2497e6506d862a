/*
 * Splits one reading of the system clock into local time and hundredths.
 */
#include "host/timing/local_clock.h"

#include <chrono>
#include <ctime>

#include "host/system/local_time.h"

namespace linefigs {

TimeOfDay localTimeOfDay() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const std::tm local = localCalendarTime(seconds);
    const auto sinceSecond = now - system_clock::from_time_t(seconds);
    int hundredths = static_cast<int>(duration_cast<milliseconds>(sinceSecond).count() / 10);
    // to_time_t may round up, which leaves a negative remainder.
    if (hundredths < 0 || hundredths > 99) hundredths = 0;
    // A leap second, tm_sec 60, is held at 59.
    return {local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, hundredths};
}

}  // namespace linefigs
