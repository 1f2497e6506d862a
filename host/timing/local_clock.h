#pragma once

#include "support/time_of_day.h"

namespace linefigs {

// The local time of day now, to the hundredth of a second.
TimeOfDay localTimeOfDay();

}  // namespace linefigs
