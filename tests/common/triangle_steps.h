#pragma once

#include <cstdint>

#include "screen/screen.h"

namespace linefigs {

// One step of a figure: a triangle of lines across much of the screen, drawn
// or erased, so that step-by-step presentation can be compared with a fresh one.
inline void triangle(Screen& screen, int step, bool erase) {
    const int w = screen.width();
    const auto colour = [&](int c) { return static_cast<std::int16_t>(erase ? 0 : c); };
    const auto at = [&](int k, int span) { return static_cast<std::int16_t>((step * k) % span); };
    screen.plot(at(7, w), at(3, 200), colour(3));
    screen.lineTo(at(13, w), at(11, 200), colour(1));
    screen.lineTo(at(29, w), at(17, 200), colour(2));
    screen.lineTo(at(7, w), at(3, 200), colour(3));
}

}  // namespace linefigs
