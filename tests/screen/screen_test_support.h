#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "screen/screen.h"
#include "support/run_time_error.h"

namespace linefigs {

inline void PrintTo(const Point& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

inline bool pointBefore(const Point& a, const Point& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

inline std::vector<Point> sortedPoints(std::vector<Point> points) {
    std::sort(points.begin(), points.end(), pointBefore);
    return points;
}

// Every pixel whose colour number is not 0, in row order.
inline std::vector<Point> drawnPixels(const Screen& screen) {
    std::vector<Point> points;
    for (int y = 0; y < Screen::height; ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (screen.pixel(x, y) != 0) {
                points.push_back(Point{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
            }
        }
    }
    return points;
}

inline bool samePixels(const Screen& a, const Screen& b) {
    return std::memcmp(a.pixels(), b.pixels(), Screen::maxWidth * Screen::height) == 0;
}

// Everything a failing call must leave as it found it.
inline void expectSameState(const Screen& before, const Screen& after) {
    EXPECT_EQ(after.mode(), before.mode());
    EXPECT_EQ(after.columns(), before.columns());
    EXPECT_EQ(after.colourSelect(), before.colourSelect());
    EXPECT_EQ(after.cursorRow(), before.cursorRow());
    EXPECT_EQ(after.cursorColumn(), before.cursorColumn());
    EXPECT_EQ(after.lastPoint(), before.lastPoint());
    EXPECT_TRUE(samePixels(before, after));
}

// Runs `call` and expects it to raise error 5 from `service`.
template <typename Call>
void expectIllegalFunctionCall(Call&& call, ServiceId service) {
    try {
        call();
        ADD_FAILURE() << "no error raised";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.code(), errorCode::illegalFunctionCall);
        EXPECT_EQ(error.service(), service);
    }
}

// A screen with some state worth keeping: lines, text, colours, cursor and a
// last point off the screen.
inline void scribble(Screen& screen) {
    if (screen.mode() == ScreenMode::FourColour) screen.setColours(20, 2);
    screen.plot(10, 10, 1);
    screen.lineTo(300, 150, 2);
    screen.lineTo(-40, 90, 3);
    screen.locate(3, 5);
    screen.printLine("SCRIBBLE");
    screen.locate(7, 9);
    screen.plot(-7, 500);
}

}  // namespace linefigs
