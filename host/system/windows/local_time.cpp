/*
 * Has localtime_s, whose result comes first here, fill a zeroed value.
 */
#include "host/system/local_time.h"

namespace linefigs {

std::tm localCalendarTime(std::time_t seconds) {
    std::tm local{};
    localtime_s(&local, &seconds);
    return local;
}

}  // namespace linefigs
