#pragma once

#include <cstdint>

namespace linefigs {

// x rounded to the nearest integer, halves away from zero; outside the 16-bit
// range it raises "Overflow" (6).
std::int16_t roundHalfAway(double x);

// The largest whole number not greater than x.
float floorValue(float x);

}  // namespace linefigs
