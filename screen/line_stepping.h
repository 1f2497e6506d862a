#pragma once

#include <algorithm>
#include <cstdint>

#include "screen/screen.h"

namespace linefigs {

// The nearest point of a screen `width` pixels wide and Screen::height high;
// each coordinate is clamped on its own. Inline, as every line clamps both ends.
inline Point clampToScreen(Point point, int width) {
    const auto clamp = [](int value, int limit) {
        return static_cast<std::int16_t>(std::clamp(value, 0, limit - 1));
    };
    return Point{clamp(point.x, width), clamp(point.y, Screen::height)};
}

// Sets every pixel of the line from `start` to `end`, both on the screen, to
// `colour`. `pixels` is row-major with `width` pixels per row.
void stepLine(std::uint8_t* pixels, int width, Point start, Point end, std::uint8_t colour);

}  // namespace linefigs
