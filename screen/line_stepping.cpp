#include "screen/line_stepping.h"

#include <algorithm>
#include <cstdlib>

Point clampToScreen(Point point, int width) {
    const auto clamp = [](int value, int limit) {
        return static_cast<std::int16_t>(std::clamp(value, 0, limit - 1));
    };
    return Point{clamp(point.x, width), clamp(point.y, Screen::height)};
}

void stepLine(std::uint8_t* pixels, int width, Point start, Point end, std::uint8_t colour) {
    const int dx = std::abs(end.x - start.x);
    const int dy = std::abs(end.y - start.y);
    const int stepX = end.x >= start.x ? 1 : -1;
    const int stepY = end.y >= start.y ? width : -width;
    std::uint8_t* pixel = pixels + start.y * width + start.x;

    if (dy == 0 && dx > 0) {
        std::fill_n(stepX > 0 ? pixel : pixel - dx, dx + 1, colour);
        return;
    }

    // Equal differences step along y, so 45-degree lines and single points
    // take the y branch.
    const bool xMajor = dy < dx;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    const int majorStep = xMajor ? stepX : stepY;
    const int minorStep = xMajor ? stepY : stepX;

    // The moves after the last pixel are left out, so the pointer never
    // leaves the picture.
    int error = major / 2;
    for (int remaining = major; remaining > 0; --remaining) {
        *pixel = colour;
        error += minor;
        if (error >= major) {
            error -= major;
            pixel += minorStep;
        }
        pixel += majorStep;
    }
    *pixel = colour;
}
