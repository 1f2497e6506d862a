/*
 * Has localtime_r fill a zeroed value of the caller's own thread.
 */
#include "host/system/local_time.h"

namespace linefigs {

std::tm localCalendarTime(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace linefigs
