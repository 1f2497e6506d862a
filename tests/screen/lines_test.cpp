/*
 * Checks plot and lineTo by comparing the screen's pixels with points listed by hand or computed
 * by closedFormLine, which divides once per pixel instead of stepping. A line starts at the last
 * point, left there by a plot, a lineTo, a clear or a mode change, so the order of calls is part
 * of a test's input. Expected pixels run between the clamped ends, while lastPoint must keep the
 * coordinates as they were given. Further tests cover the choice of colour, erasing by redrawing
 * in colour 0, failure in the text mode and the revision counter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "screen_test_support.h"

namespace linefigs {

namespace {

// Mode 1 is the 320 by 200 screen with colours 0 to 3; clamped and the pixel counts below rely on
// that size.
Screen fourColourScreen() {
    Screen screen;
    screen.setMode(1, 0);
    return screen;
}

// Takes int so that callers can compute coordinates freely, but the results must fit in 16 bits
// because the casts narrow without a check.
Point at(int x, int y) {
    return Point{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

std::vector<Point> row(int y, int fromX, int toX) {
    std::vector<Point> points;
    // Runs from the smaller x to the larger whichever end is given first. Tests that compare
    // drawnPixels with a row directly need this left-to-right order; LineExamples sorts its lists
    // before comparing.
    for (int x = std::min(fromX, toX); x <= std::max(fromX, toX); ++x)
        points.push_back(at(x, y));
    return points;
}

std::vector<Point> column(int x, int fromY, int toY) {
    std::vector<Point> points;
    for (int y = std::min(fromY, toY); y <= std::max(fromY, toY); ++y)
        points.push_back(at(x, y));
    return points;
}

// The pixels of a line from the closed form, worked out with multiplication
// and division, independently of the stepping in the screen.
std::vector<Point> closedFormLine(Point s, Point e) {
    const int dx = std::abs(e.x - s.x);
    const int dy = std::abs(e.y - s.y);
    const int sx = e.x >= s.x ? 1 : -1;
    const int sy = e.y >= s.y ? 1 : -1;
    // Equal lengths count as y-major. The choice makes no difference on a diagonal, since with
    // minor equal to major the offset below is exactly k.
    const bool xMajor = dy < dx;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    std::vector<Point> points;
    for (int k = 0; k <= major; ++k) {
        // Adding major / 2 before the integer division rounds to the nearest pixel. From (0, 0) to
        // (4, 1), k = 2 gives (2 + 2 * 1) / 4 = 1, so the exact half already moves on. Offsets
        // count from the start, so the reversed line moves at k = 2 as well and passes (2, 0)
        // instead of (2, 1). A single point has major 0 and would divide by zero without the test.
        const int minorOffset = major == 0 ? 0 : (major / 2 + k * minor) / major;
        points.push_back(xMajor ? at(s.x + sx * k, s.y + sy * minorOffset)
                                : at(s.x + sx * minorOffset, s.y + sy * k));
    }
    return points;
}

// Clamps each coordinate on its own, which can change a line's slope: (-100, 0) becomes (0, 0), so
// a line from there to (100, 100) turns into a diagonal.
Point clamped(Point p) {
    return at(std::clamp<int>(p.x, 0, 319), std::clamp<int>(p.y, 0, 199));
}

struct LineCase {
    const char* name;
    Point from;
    Point to;
    std::vector<Point> pixels;  // in drawing order
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in failure
// messages. The pixel list is left out, as it can run to hundreds of points.
void PrintTo(const LineCase& line, std::ostream* out) {
    *out << line.name << " (" << line.from.x << ", " << line.from.y << ") -> (" << line.to.x << ", "
         << line.to.y << ")";
}

class LineExamples : public testing::TestWithParam<LineCase> {};

// The start is set by a plot in the line's own colour, so only the line
// decides which pixels end up non-zero.
TEST_P(LineExamples, SetExactlyTheListedPixels) {
    const LineCase& line = GetParam();
    Screen screen = fourColourScreen();
    screen.plot(line.from.x, line.from.y, 1);
    screen.lineTo(line.to.x, line.to.y, 1);
    EXPECT_EQ(drawnPixels(screen), sortedPoints(line.pixels));
    // Compares with the end as given, not as clamped: after PastRightEdge the last point must be
    // (400, 50) although drawing stops at x 319.
    EXPECT_EQ(screen.lastPoint(), line.to);
}

// Cases with ends off the screen expect the line between the clamped ends, not the visible part of
// the true line. EndOffScreen aims at (6, -3), which clamps to (6, 0), so it fills row 0 from 0 to
// 6. The lambda at the end turns the name field into the test's name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stepping, LineExamples,
    testing::Values(
        LineCase{"Horizontal", at(10, 10), at(20, 10), row(10, 10, 20)},
        LineCase{"HorizontalBackwards", at(20, 10), at(10, 10), row(10, 20, 10)},
        LineCase{"Vertical", at(7, 3), at(7, 12), column(7, 3, 12)},
        LineCase{"VerticalBackwards", at(7, 12), at(7, 3), column(7, 12, 3)},
        LineCase{"Diagonal",
                 at(10, 10),
                 at(15, 15),
                 {at(10, 10), at(11, 11), at(12, 12), at(13, 13), at(14, 14), at(15, 15)}},
        LineCase{"AntiDiagonal",
                 at(5, 0),
                 at(0, 5),
                 {at(5, 0), at(4, 1), at(3, 2), at(2, 3), at(1, 4), at(0, 5)}},
        LineCase{"ShallowHalfwayRoundsTowardsEnd",
                 at(0, 0),
                 at(4, 1),
                 {at(0, 0), at(1, 0), at(2, 1), at(3, 1), at(4, 1)}},
        LineCase{"ShallowHalfwayReversed",
                 at(4, 1),
                 at(0, 0),
                 {at(4, 1), at(3, 1), at(2, 0), at(1, 0), at(0, 0)}},
        LineCase{"SixByThree",
                 at(0, 0),
                 at(6, 3),
                 {at(0, 0), at(1, 1), at(2, 1), at(3, 2), at(4, 2), at(5, 3), at(6, 3)}},
        LineCase{"OddMajorForwards",
                 at(0, 0),
                 at(5, 2),
                 {at(0, 0), at(1, 0), at(2, 1), at(3, 1), at(4, 2), at(5, 2)}},
        LineCase{"OddMajorBackwards",
                 at(5, 2),
                 at(0, 0),
                 {at(5, 2), at(4, 2), at(3, 1), at(2, 1), at(1, 0), at(0, 0)}},
        LineCase{"SteepOneByThree", at(0, 0), at(1, 3), {at(0, 0), at(0, 1), at(1, 2), at(1, 3)}},
        LineCase{"SteepOneByThreeBackwards",
                 at(1, 3),
                 at(0, 0),
                 {at(1, 3), at(1, 2), at(0, 1), at(0, 0)}},
        LineCase{"SteepTwoBySix",
                 at(0, 0),
                 at(2, 6),
                 {at(0, 0), at(0, 1), at(1, 2), at(1, 3), at(1, 4), at(2, 5), at(2, 6)}},
        LineCase{"SinglePoint", at(5, 5), at(5, 5), {at(5, 5)}},
        LineCase{"Corners", at(0, 0), at(319, 199), closedFormLine(at(0, 0), at(319, 199))},
        LineCase{"CornersBackwards", at(319, 0), at(0, 199),
                 closedFormLine(at(319, 0), at(0, 199))},
        LineCase{"EndOffScreen", at(0, 0), at(6, -3), row(0, 0, 6)},
        LineCase{"StartOffScreenBendsToCorner", at(-100, 0), at(100, 100),
                 closedFormLine(at(0, 0), at(100, 100))},
        LineCase{"PastRightEdge", at(100, 50), at(400, 50), row(50, 100, 319)},
        LineCase{"BeyondLeftEdge", at(-10, -10), at(-5, 300), column(0, 0, 199)},
        LineCase{"BeyondBottomEdge", at(-10, 300), at(400, 250), row(199, 0, 319)},
        LineCase{"BothEndsClampToOnePoint", at(-10, 50), at(-20, 50), {at(0, 50)}},
        LineCase{"TrueCourseMissesScreen", at(-100, 150), at(100, 300),
                 closedFormLine(at(0, 150), at(100, 199))},
        LineCase{"ExtremeCoordinates", at(-32768, 32767), at(32767, -32768),
                 closedFormLine(at(0, 199), at(319, 0))}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(LineExamples, ClosedFormWorkedExamples) {
    // The reference must agree with the hand-worked lists before it can vouch
    // for the sweep below.
    EXPECT_EQ(closedFormLine(at(0, 0), at(4, 1)),
              (std::vector<Point>{at(0, 0), at(1, 0), at(2, 1), at(3, 1), at(4, 1)}));
    // Here y is the major axis: k = 2 gives (3 + 2 * 2) / 6 = 1 and k = 5 gives (3 + 5 * 2) / 6 =
    // 2, the two places where x moves.
    EXPECT_EQ(
        closedFormLine(at(0, 0), at(2, 6)),
        (std::vector<Point>{at(0, 0), at(0, 1), at(1, 2), at(1, 3), at(1, 4), at(2, 5), at(2, 6)}));
}

TEST(LineExamples, EveryDirectionMatchesTheClosedForm) {
    // All ends around two starts, one of them near a corner, in every octant
    // and on every axis. Every expected pixel set and no others drawn means
    // the line is exactly the expected one.
    Screen screen = fourColourScreen();
    for (const Point start : {at(160, 100), at(3, 196)}) {
        // The ends reach past all four edges, with x from -30 to 334 and y from -25 to 225, so
        // clamping is swept along with the slopes.
        for (int ex = -30; ex <= 340; ex += 7) {
            for (int ey = -25; ey <= 225; ey += 5) {
                screen.clear();
                // The clear has moved the last point to the centre, so the plot must come after it
                // to set the start.
                screen.plot(start.x, start.y, 2);
                screen.lineTo(static_cast<std::int16_t>(ex), static_cast<std::int16_t>(ey), 2);
                const std::vector<Point> expected = closedFormLine(start, clamped(at(ex, ey)));
                SCOPED_TRACE(testing::Message()
                             << "from " << start.x << "," << start.y << " to " << ex << "," << ey);
                for (const Point p : expected)
                    ASSERT_EQ(screen.pixel(p.x, p.y), 2) << p.x << "," << p.y;
                const std::uint8_t* pixels = screen.pixels();
                // The major coordinate changes with each k, so the expected points are all
                // different and their number can be compared with the count of non-zero pixels.
                ASSERT_EQ(std::count_if(pixels, pixels + 320 * 200,
                                        [](std::uint8_t v) { return v != 0; }),
                          static_cast<std::ptrdiff_t>(expected.size()));
            }
        }
    }
}

// A screen of `mode` (1 or 2) with every pixel in the colour 3 draws, so a
// line that sets one pixel too many, in its row or beyond, changes a pixel.
Screen filledScreen(std::int16_t mode) {
    Screen screen;
    screen.setMode(mode, 0, 0);
    const auto right = static_cast<std::int16_t>(screen.width() - 1);
    for (std::int16_t y = 0; y < Screen::height; ++y) {
        // Puts the last point at the left edge. Without it, each line would start at the right end
        // of the row above and slant across the screen.
        screen.plot(0, y, 3);
        screen.lineTo(right, y, 3);
    }
    return screen;
}

// Draws each line on a filled screen and compares every pixel of the screen
// with the closed form's, then draws it again in colour 3. The two-colour
// mode shows 3 as 1 and draws the line in 2, which it shows as 0.
void expectLinesMatchTheClosedForm(std::int16_t mode, const std::vector<LineCase>& lines) {
    Screen screen = filledScreen(mode);
    const int width = screen.width();
    const std::int16_t lineColour = mode == 1 ? 1 : 2;
    const std::uint8_t lineShown = mode == 1 ? 1 : 0;
    const std::uint8_t fillShown = mode == 1 ? 3 : 1;
    // Kept from line to line just as the screen is, so both must return to the plain fill before
    // the next line is drawn.
    std::vector<std::uint8_t> expected(static_cast<std::size_t>(width) * Screen::height, fillShown);
    // Follows the rule of clamped, but takes the right edge from the mode: 319 in mode 1 and 639
    // in mode 2.
    const auto clampedTo = [width](Point p) {
        return at(std::clamp<int>(p.x, 0, width - 1), std::clamp<int>(p.y, 0, 199));
    };
    const auto rowLength = static_cast<std::size_t>(width);
    const auto expect = [&](const std::vector<Point>& pixels, std::uint8_t shown) {
        for (const Point p : pixels)
            expected[p.y * rowLength + p.x] = shown;
    };
    for (const LineCase& line : lines) {
        const std::vector<Point> pixels = closedFormLine(clampedTo(line.from), clampedTo(line.to));
        // The screen gets the raw ends and has to clamp them itself; only the expected pixels are
        // computed from clamped ones.
        screen.plot(line.from.x, line.from.y, lineColour);
        screen.lineTo(line.to.x, line.to.y, lineColour);
        expect(pixels, lineShown);
        // A failed ASSERT returns from this function, so the first line that differs ends the run
        // and later lines are not compared with a damaged picture.
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), screen.pixels()))
            << line.name << " (" << line.from.x << ", " << line.from.y << ") -> (" << line.to.x
            << ", " << line.to.y << ") in mode " << mode;
        // The same line in colour 3 must cover exactly the pixels just drawn. One left in the
        // line's colour shows at the next comparison, unless the next line covers it.
        screen.plot(line.from.x, line.from.y, 3);
        screen.lineTo(line.to.x, line.to.y, 3);
        expect(pixels, fillShown);
    }
}

TEST(LineExamples, ShallowLinesOfEveryRunLengthMatchTheClosedForm) {
    // Shallow lines are stored a row's run at a time, with stores whose width
    // depends on the run length: every length from 1 to 40 pixels a row, with
    // 1 to 7 rows, each direction, and both first and last runs cut short.
    std::vector<LineCase> lines;
    for (int run = 1; run <= 40; ++run) {
        for (int down = 1; down <= 7; ++down) {
            for (int extra = 0; extra < down; ++extra) {
                // Since extra stays below down, across / down in whole numbers is run. With run 3,
                // down 2 and extra 1 the line goes 7 across and 2 down, so its rows cannot all
                // have the same length.
                const int across = run * down + extra;
                if (across > 319 || across < 2 * down) continue;
                for (const int sx : {1, -1}) {
                    for (const int sy : {1, -1}) {
                        // Starting at the edge the line moves away from leaves room for its whole
                        // length: the longest, 40 * 7 + 6 = 286 across, ends at x 286 or at 319 -
                        // 286 = 33.
                        const Point from = at(sx > 0 ? 0 : 319, sy > 0 ? 90 : 110);
                        lines.push_back(
                            {"Shallow", from, at(from.x + sx * across, from.y + sy * down), {}});
                    }
                }
            }
        }
    }
    expectLinesMatchTheClosedForm(1, lines);
}

TEST(LineExamples, RandomLinesMatchTheClosedFormInBothModes) {
    // Long lines with ends off every edge, and short ones of every slope.
    std::uint32_t seed = 271828;
    // Returns a number from 0 to n - 1. The fixed seed and the wrapping unsigned arithmetic repeat
    // the same sequence on each run, and the shift drops the low bits, which have short periods in
    // a generator of this kind.
    const auto below = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    for (const std::int16_t mode : {std::int16_t{1}, std::int16_t{2}}) {
        const int width = mode == 1 ? 320 : 640;
        std::vector<LineCase> lines;
        for (int i = 0; i < 3000; ++i) {
            // Subtracting 40 spreads the points from 40 pixels before the left and top edges to 39
            // past the last column and row. Odd turns instead pick an end within 24 pixels of the
            // start on each axis.
            const Point from = at(below(width + 80) - 40, below(280) - 40);
            const Point to = i % 2 == 0 ? at(below(width + 80) - 40, below(280) - 40)
                                        : at(from.x + below(49) - 24, from.y + below(49) - 24);
            lines.push_back({"Random", from, to, {}});
        }
        expectLinesMatchTheClosedForm(mode, lines);
    }
}

TEST(Plot, SetsOnePixelInItsColourOrTheDefault) {
    Screen screen = fourColourScreen();
    screen.plot(0, 0);
    screen.plot(319, 199, 1);
    // An explicit -1 must act like the omitted colour in the first plot, and both show as 3.
    screen.plot(100, 50, -1);
    EXPECT_EQ(screen.pixel(0, 0), 3);
    EXPECT_EQ(screen.pixel(319, 199), 1);
    EXPECT_EQ(screen.pixel(100, 50), 3);
    EXPECT_EQ(drawnPixels(screen).size(), 3u);
    EXPECT_EQ(screen.lastPoint(), at(100, 50));
}

TEST(Plot, OffScreenDrawsNothingButMovesTheLastPoint) {
    // One point beyond each edge: left, right, bottom and top. 320 and 200 are the first values
    // outside, so a limit that is off by one would draw something.
    for (const Point point : {at(-5, 50), at(320, 50), at(10, 200), at(10, -1)}) {
        Screen screen = fourColourScreen();
        screen.plot(point.x, point.y, 2);
        EXPECT_TRUE(drawnPixels(screen).empty());
        EXPECT_EQ(screen.lastPoint(), point);
    }
}

TEST(LineTo, StartsAtTheClampedLastPointOfAnOffScreenPlot) {
    Screen screen = fourColourScreen();
    screen.plot(-5, 50, 2);
    screen.lineTo(10, 50, 1);
    // The plot at x -5 sets no pixel, so all eleven come from the line, which begins at the
    // clamped start (0, 50).
    EXPECT_EQ(drawnPixels(screen), row(50, 0, 10));
    for (const Point p : row(50, 0, 10))
        EXPECT_EQ(screen.pixel(p.x, p.y), 1);
}

TEST(LineTo, ContinuesFromTheUnclampedLastPoint) {
    Screen screen = fourColourScreen();
    screen.plot(100, 50, 1);
    screen.lineTo(400, 50, 1);
    EXPECT_EQ(screen.lastPoint(), at(400, 50));
    screen.lineTo(500, 20, 2);
    EXPECT_EQ(screen.lastPoint(), at(500, 20));
    // The second line runs from the clamped (319, 50) to the clamped (319, 20), which makes it
    // vertical, in colour 2. The row stops at 318 because the column already holds the shared
    // pixel (319, 50), and a point listed twice would not match.
    std::vector<Point> expected = row(50, 100, 318);
    for (const Point p : column(319, 20, 50))
        expected.push_back(p);
    EXPECT_EQ(drawnPixels(screen), sortedPoints(expected));
    for (const Point p : column(319, 20, 50))
        EXPECT_EQ(screen.pixel(p.x, p.y), 2);
}

TEST(LineTo, AfterClearStartsAtTheCentre) {
    Screen screen = fourColourScreen();
    screen.plot(5, 5);
    screen.clear();
    // The clear removes the pixel at (5, 5) and moves the last point to (160, 100), so just four
    // pixels remain.
    screen.lineTo(163, 100, 1);
    EXPECT_EQ(drawnPixels(screen), row(100, 160, 163));
}

TEST(LineTo, ReplacesPixelsWithoutMixing) {
    Screen screen = fourColourScreen();
    for (int y = 9; y <= 11; ++y) {
        screen.plot(0, static_cast<std::int16_t>(y), 3);
        screen.lineTo(50, static_cast<std::int16_t>(y), 3);
    }
    // Colour 1 over colour 3 must leave 1. Combining the bits would give 3 with OR or 2 with XOR,
    // and the filled rows above and below show whether a store spills over.
    screen.plot(10, 10, 1);
    screen.lineTo(40, 10, 1);
    for (int x = 0; x <= 50; ++x) {
        const std::uint8_t middle = x >= 10 && x <= 40 ? 1 : 3;
        EXPECT_EQ(screen.pixel(x, 9), 3);
        EXPECT_EQ(screen.pixel(x, 10), middle) << "x " << x;
        EXPECT_EQ(screen.pixel(x, 11), 3);
    }
}

void triangle(Screen& screen, std::int16_t c1, std::int16_t c2, std::int16_t c3, bool erase) {
    // A plot without a colour draws in 3, so erasing needs the explicit 0. The three lines end
    // where they began, which closes the figure.
    erase ? screen.plot(50, 40, 0) : screen.plot(50, 40);
    screen.lineTo(200, 90, c1);
    screen.lineTo(120, 180, c2);
    screen.lineTo(50, 40, c3);
}

TEST(LineTo, SharedEndsTakeTheColourOfTheLaterLine) {
    Screen screen = fourColourScreen();
    triangle(screen, 1, 2, 3, false);
    // The plot and the third line both give this corner 3. The other two corners are each the end
    // of one line and the start of the next, and the next one wins: 2 over 1, then 3 over 2.
    EXPECT_EQ(screen.pixel(50, 40), 3);
    EXPECT_EQ(screen.pixel(200, 90), 2);
    EXPECT_EQ(screen.pixel(120, 180), 3);
}

TEST(LineTo, RepeatingInColourZeroErasesTheTriangle) {
    Screen screen = fourColourScreen();
    triangle(screen, 1, 2, 3, false);
    ASSERT_FALSE(drawnPixels(screen).empty());
    // Erasing repeats the same ends in the same order, because direction affects which pixels are
    // chosen: (0, 0) to (4, 1) passes (2, 1), but the way back passes (2, 0).
    triangle(screen, 0, 0, 0, true);
    EXPECT_TRUE(drawnPixels(screen).empty());
}

TEST(LineTo, RepeatingInColourZeroErasesAFanWithOffScreenEnds) {
    // Figures are erased by drawing them again in colour 0; overlapping lines
    // in both directions, with ends off every edge, must leave no trace.
    std::vector<Point> ends;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 200; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % 440) - 60;
        seed = seed * 1103515245u + 12345u;
        const int y = static_cast<int>((seed >> 8) % 300) - 50;
        ends.push_back(at(x, y));
    }
    const auto pass = [&ends](Screen& screen, bool erase) {
        // Takes the ends in threes, each giving a closed triangle. The bound i + 2 keeps the last
        // index in range, so 200 ends make 66 triangles and two are left over.
        for (std::size_t i = 0; i + 2 < ends.size(); i += 3) {
            const auto colour = [&](int c) { return static_cast<std::int16_t>(erase ? 0 : c); };
            screen.plot(ends[i].x, ends[i].y, colour(3));
            screen.lineTo(ends[i + 1].x, ends[i + 1].y, colour(1));
            screen.lineTo(ends[i + 2].x, ends[i + 2].y, colour(2));
            screen.lineTo(ends[i].x, ends[i].y, colour(3));
        }
    };
    Screen screen = fourColourScreen();
    pass(screen, false);
    // Makes sure that a good deal was drawn, since the final check would also pass if nothing ever
    // had been.
    ASSERT_GT(drawnPixels(screen).size(), 1000u);
    pass(screen, true);
    EXPECT_TRUE(drawnPixels(screen).empty());
}

TEST(DrawingColour, ValuesBeyondThreeKeepThePreviousColour) {
    // The steps depend on their order, as an out-of-range colour shows the one before it: 100
    // after 256 stays 0. The values -1 and 255 share their low 8 bits, yet the first gives the
    // default 3 and the second keeps 2, so -1 must be told apart before the upper bits are
    // dropped.
    struct Step {
        std::int16_t colour;
        std::uint8_t shown;
    };
    // Only the low 8 bits count: 257 is 1, 256 is 0, 260 and -2 are out of
    // range and keep what was in force; -1 is the default.
    const Step steps[] = {{7, 3},  {2, 2},   {4, 2},   {255, 2}, {257, 1}, {-2, 1},
                          {-1, 3}, {260, 3}, {256, 0}, {100, 0}, {1, 1}};
    Screen plotted = fourColourScreen();
    Screen lined = fourColourScreen();
    std::int16_t x = 0;
    for (const Step& step : steps) {
        plotted.plot(x, 0, step.colour);
        // Each line runs from the previous step's pixel to this step's.
        lined.lineTo(x, 0, step.colour);
        // Pixel x has to be checked at once, because the next line starts on it and repaints it in
        // its own colour.
        EXPECT_EQ(plotted.pixel(x, 0), step.shown) << "plot colour " << step.colour;
        EXPECT_EQ(lined.pixel(x, 0), step.shown) << "line colour " << step.colour;
        ++x;
    }
}

TEST(DrawingColour, TwoColourModeUsesBitZeroOnly) {
    Screen screen;
    screen.setMode(2, 0, 0);
    screen.plot(639, 199);
    screen.plot(5, 5, 1);
    // Colour 2 has bit 0 clear, so it switches off the pixel that colour 1 has just set.
    screen.plot(5, 5, 2);
    screen.plot(6, 5, 3);
    EXPECT_EQ(screen.pixel(639, 199), 1);
    EXPECT_EQ(screen.pixel(5, 5), 0);
    EXPECT_EQ(screen.pixel(6, 5), 1);

    screen.plot(600, 10, 3);
    screen.lineTo(1000, 10, 3);
    EXPECT_EQ(screen.lastPoint(), at(1000, 10));
    for (int x = 600; x <= 639; ++x)
        EXPECT_EQ(screen.pixel(x, 10), 1);
    screen.plot(600, 10, 2);
    screen.lineTo(1000, 10, 2);
    for (int x = 600; x <= 639; ++x)
        EXPECT_EQ(screen.pixel(x, 10), 0);
}

TEST(PointsAndLines, FailInTheTextModeWithoutChangingAnything) {
    for (const std::uint8_t columns : {std::uint8_t{40}, std::uint8_t{80}}) {
        Screen screen(columns);
        // A copy holds the full state before the failing calls, so that expectSameState can
        // compare the two screens afterwards.
        const Screen before = screen;
        expectIllegalFunctionCall([&] { screen.plot(5, 5); }, ServiceId::Plot);
        expectIllegalFunctionCall([&] { screen.lineTo(5, 5, 1); }, ServiceId::LineTo);
        expectSameState(before, screen);
    }
    Screen screen;
    screen.setMode(1, 0);
    screen.plot(20, 30);
    // Going back to the text mode after a plot must make lineTo fail too, although a point has
    // been drawn in graphics before.
    screen.setMode(0, 0);
    const Screen before = screen;
    expectIllegalFunctionCall([&] { screen.lineTo(5, 5, 1); }, ServiceId::LineTo);
    expectSameState(before, screen);
}

TEST(PointsAndLines, RevisionGrowsWithEveryDrawingCall) {
    Screen screen = fourColourScreen();
    std::uint64_t seen = screen.revision();
    // Moves seen forward on each use, so that every call is measured against the one before it and
    // not against the start.
    const auto grew = [&] {
        const bool result = screen.revision() > seen;
        seen = screen.revision();
        return result;
    };
    screen.plot(10, 10);
    EXPECT_TRUE(grew());
    screen.lineTo(20, 20, 1);
    EXPECT_TRUE(grew());
    screen.lineTo(-20, -20, 0);
    EXPECT_TRUE(grew());
}

}  // namespace

}  // namespace linefigs
