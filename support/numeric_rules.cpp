/*
 * Reduces floating-point values to whole numbers, with a range check on the 16-bit result.
 */
#include "support/numeric_rules.h"

#include <cmath>

#include "support/run_time_error.h"

namespace linefigs {

std::int16_t roundHalfAway(double x) {
    const double magnitude = std::fabs(x);
    // For -2.5 the magnitude splits into 2 and 0.5, rounds to 3, and the sign makes it -3.
    const double whole = std::floor(magnitude);
    double rounded = magnitude - whole >= 0.5 ? whole + 1.0 : whole;
    if (std::signbit(x)) rounded = -rounded;
    // Written so that NaN fails the test too.
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) {
        raiseError(errorCode::overflow, ServiceId::RoundHalfAway);
    }
    return static_cast<std::int16_t>(rounded);
}

float floorValue(float x) {
    return std::floor(x);
}

}  // namespace linefigs
