/*
 * Checks how a figure is drawn, from the index arithmetic up to whole passes over the screen. A
 * step adds each figure offset to the step number, turns the sum into a table index with the wrap
 * or the half rule, and joins the points found there with lines. The tests cover the two index
 * rules, the offsets drawn from a seeded random source, the points and colours of single steps,
 * and the erasing of what was drawn.
 */
#include "app/figure_drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/colour_schemes.h"
#include "app_test_support.h"
#include "support/random_source.h"

namespace linefigs {

namespace {

TEST(IndexRules, WrapAndHalfIndexOverTheirRange) {
    struct Case {
        float v;
        int wrap;
        int half;
    };
    // The wrap rule takes v modulo 360. The half rule halves v, rounds a half up and then wraps:
    // 201 gives 100.5 and so 101, while 719 gives 359.5, which rounds to 360 and wraps to 0.
    const std::vector<Case> cases = {
        {1, 1, 1},  // 0.5 rounds up
        {2, 2, 1},     {3, 3, 2},     {201, 201, 101}, {359, 359, 180},
        {360, 0, 180}, {361, 1, 181}, {719, 359, 0},   {720, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapIndex(c.v), c.wrap) << c.v;
        EXPECT_EQ(halfIndex(c.v), c.half) << c.v;
    }
}

TEST(DrawOffsets, FirstFigureOfThreeStartSecondsWithItsSchemePick) {
    struct Case {
        std::int16_t second;
        FigureOffsets offsets;
        int pick;
    };
    // Each row lists the seed, the six offsets in the order they are stored, and the scheme index
    // picked afterwards.
    const std::vector<Case> cases = {
        {0, {61, 65, 196, 160, 68, 112}, 15},
        {37, {358, 78, 320, 19, 159, 113}, 9},
        {59, {302, 56, 238, 344, 29, 134}, 8},
    };
    SchemeTable table;
    fillSchemeTable(table);
    for (const Case& c : cases) {
        RandomSource random;
        random.seed(c.second);
        EXPECT_EQ(drawOffsets(random), c.offsets) << "second " << c.second;
        Screen screen;
        screen.setMode(1, 0);
        // The pick goes on from where drawOffsets left the generator, so the number and order of
        // the draws made there affect it too. Extra draws or a pick made first would change the
        // sequence.
        EXPECT_EQ(pickScheme(random, screen, table), c.pick) << "second " << c.second;
    }
}

// Columns that give every index and column its own point on the screen.
CoordinateSet distinctCoordinates() {
    CoordinateSet set;
    for (int i = 0; i < CoordinateSet::size; ++i) {
        // The multipliers share no factor with the ranges, so an x column repeats a value only
        // after 320 indices and a y column only after 200. A step that used a wrong index or
        // column would therefore land on another point.
        set.XA[i] = static_cast<std::int16_t>(i * 7 % 320);
        set.XB[i] = static_cast<std::int16_t>((i * 11 + 5) % 320);
        set.YA[i] = static_cast<std::int16_t>((i * 13 + 3) % 200);
        set.YB[i] = static_cast<std::int16_t>((i * 17 + 9) % 200);
    }
    return set;
}

// Names a point by table column and index rather than by value, so the cases below show which
// entries a step must read.
struct Pt {
    char xColumn;  // 'A' for XA, 'B' for XB
    int xIndex;
    char yColumn;
    int yIndex;
};

Point pointOf(const CoordinateSet& c, Pt p) {
    return {p.xColumn == 'A' ? c.XA[p.xIndex] : c.XB[p.xIndex],
            p.yColumn == 'A' ? c.YA[p.yIndex] : c.YB[p.yIndex]};
}

TEST(DrawStep, TakesThePointsOfItsKindAndDrawsThemInOrder) {
    struct Case {
        FigureKind kind;
        FigureOffsets offsets;
        int I;
        std::vector<Pt> path;  // P0 first; the lines follow it in colours 1, 2, 3
    };
    // With step 5, offsets 10 and 20 give the plain indices 15 and 25 of the first point. Offset
    // 30 goes through the half rule: 35 halves to 17.5 and rounds to 18. The high set tests the
    // upper end at step 360, where 360 + 359 = 719 wraps to 359, and 360 + 357 = 717 halves to
    // 358.5 and rounds to 359.
    const FigureOffsets mid{10, 20, 30, 40, 50, 60};
    const FigureOffsets high{360, 359, 358, 357, 356, 355};
    const std::vector<Case> cases = {
        {FigureKind::Line, mid, 5, {{'B', 15, 'B', 25}, {'A', 18, 'B', 23}}},
        {FigureKind::Angle, mid, 5, {{'B', 15, 'B', 25}, {'A', 18, 'B', 23}, {'B', 55, 'A', 65}}},
        {FigureKind::TriAng,
         mid,
         5,
         {{'B', 15, 'B', 25}, {'B', 18, 'A', 45}, {'A', 55, 'A', 33}, {'B', 15, 'B', 25}}},
        {FigureKind::Line, high, 360, {{'B', 0, 'B', 359}, {'A', 359, 'B', 359}}},
        {FigureKind::Angle,
         high,
         360,
         {{'B', 0, 'B', 359}, {'A', 359, 'B', 359}, {'B', 356, 'A', 355}}},
        {FigureKind::TriAng,
         high,
         360,
         {{'B', 0, 'B', 359}, {'B', 359, 'A', 357}, {'A', 356, 'A', 358}, {'B', 0, 'B', 359}}},
    };
    const CoordinateSet coordinates = distinctCoordinates();
    for (const Case& c : cases) {
        // Line steps draw their one segment in colour 2; the others count up from 1.
        const std::vector<std::int16_t> colours = c.kind == FigureKind::Line
                                                      ? std::vector<std::int16_t>{2}
                                                      : std::vector<std::int16_t>{1, 2, 3};
        // The expected picture is built with the screen's own plot and lineTo, so the comparison
        // tests the choice of points, their order and the colours, not the line drawing itself.
        Screen expected;
        expected.setMode(1, 0);
        const Point p0 = pointOf(coordinates, c.path[0]);
        expected.plot(p0.x, p0.y);
        for (std::size_t n = 1; n < c.path.size(); ++n) {
            const Point p = pointOf(coordinates, c.path[n]);
            expected.lineTo(p.x, p.y, colours[n - 1]);
        }

        Screen actual;
        actual.setMode(1, 0);
        drawStep(actual, coordinates, c.kind, c.offsets, c.I, false);
        EXPECT_TRUE(apptest::samePicture(actual, expected))
            << "kind " << int(c.kind) << " step " << c.I;
        // Pictures can match even when the lines were drawn in another order, so the point where
        // drawing ended is compared as well.
        EXPECT_EQ(actual.lastPoint(), expected.lastPoint());

        // The same step with the last argument true must clear each pixel it set, the first point
        // included.
        drawStep(actual, coordinates, c.kind, c.offsets, c.I, true);
        EXPECT_EQ(apptest::pixelsNotZero(actual), 0) << "kind " << int(c.kind);
    }
}

TEST(DrawStep, WholeDrawPassThenEraseLeavesTheScreenBlank) {
    const CoordinateSet coordinates = apptest::fixtureCoordinates();
    for (FigureKind kind : {FigureKind::Line, FigureKind::Angle, FigureKind::TriAng}) {
        Screen screen;
        screen.setMode(1, 0);
        const FigureOffsets offsets{61, 65, 196, 160, 68, 112};
        // Step 360 is included, so a pass has 361 steps.
        for (int I = 0; I <= 360; ++I)
            drawStep(screen, coordinates, kind, offsets, I, false);
        // Without this check the blank screen expected below could also come from a pass that drew
        // nothing.
        EXPECT_GT(apptest::pixelsNotZero(screen), 1000) << "kind " << int(kind);
        for (int I = 0; I <= 360; ++I)
            drawStep(screen, coordinates, kind, offsets, I, true);
        EXPECT_EQ(apptest::pixelsNotZero(screen), 0) << "kind " << int(kind);
    }
}

}  // namespace

}  // namespace linefigs
