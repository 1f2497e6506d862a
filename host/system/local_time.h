#pragma once

#include <ctime>

namespace linefigs {

// The local calendar time of `seconds`, read without the shared buffer of
// std::localtime.
std::tm localCalendarTime(std::time_t seconds);

}  // namespace linefigs
