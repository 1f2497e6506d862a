/*
 * Checks the enlarged picture against the plain one: renderRgb gives the 320-wide source pixels,
 * and outputPicture or an OutputScaler must reproduce them as blocks at the chosen scale. Colours
 * may blend only between screen rows, next to their shared edge, since a column is always a whole
 * number of output pixels wide. The later tests cover scale 0, the 640-wide mode, the text mode,
 * and a partial update, which must leave the same buffer as scaling the whole picture again.
 */
#include "host/pictures/output_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

namespace {

// Rows that alternate colours, so every block edge lies between two
// different colours, crossed by lines in all three drawing colours.
Screen stripedScreen() {
    Screen screen(40);
    screen.setMode(1, 0);
    screen.setColours(1, 0);
    for (int y = 0; y < Screen::height; y += 2) {
        screen.plot(0, static_cast<std::int16_t>(y), 0);
        // Division comes first, so rows 0, 2, 4, 6 take colours 1, 2, 3, 1. Odd rows stay
        // background until the diagonals cross them.
        screen.lineTo(319, static_cast<std::int16_t>(y), static_cast<std::int16_t>(1 + y / 2 % 3));
    }
    screen.plot(0, 0);
    screen.lineTo(319, 199, 2);
    screen.lineTo(319, 0, 3);
    screen.lineTo(0, 199, 1);
    return screen;
}

int channel(std::uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFFu);
}

// Every channel of `mixed` lies between those of `a` and `b`.
bool between(std::uint32_t mixed, std::uint32_t a, std::uint32_t b) {
    for (const int shift : {0, 8, 16}) {
        const int m = channel(mixed, shift);
        // The bounds are inclusive, so where both rows have the same value in a channel, the mix
        // must have exactly that value too.
        if (m < std::min(channel(a, shift), channel(b, shift)) ||
            m > std::max(channel(a, shift), channel(b, shift))) {
            return false;
        }
    }
    return true;
}

class OutputScales : public ::testing::TestWithParam<int> {};

TEST_P(OutputScales, EachScreenPixelIsABlockMixedOnlyAtItsEdgesWithItsNeighbour) {
    const int scale = GetParam();
    const Screen screen = stripedScreen();
    std::vector<std::uint32_t> source(320 * Screen::height);
    renderRgb(screen, source);

    const OutputSize size = outputSize(320, scale);
    EXPECT_EQ(size.w, 320 * scale);
    EXPECT_EQ(size.w * 3, size.h * 4);  // 4:3
    const std::vector<std::uint32_t> out = outputPicture(screen, scale);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(size.w) * size.h);

    // The factor is 1.2 times the scale, so it is fractional at scales 1 to 4. At scale 3 it is
    // 720 / 200 = 3.6: output row 3 has its centre at 3.5 / 3.6 = 0.97, in screen row 0, and row 4
    // at 4.5 / 3.6 = 1.25, in row 1.
    const double rowsPerScreenRow = static_cast<double>(size.h) / Screen::height;
    const auto at = [&](int x, int y) { return source[static_cast<std::size_t>(y) * 320 + x]; };
    std::vector<int> mixedRowsAtEdge(Screen::height + 1, 0);
    int mixedPixels = 0;
    for (int oy = 0; oy < size.h; ++oy) {
        // The screen row under the output row's centre.
        const int sy = static_cast<int>((oy + 0.5) / rowsPerScreenRow);
        bool rowMixed = false;
        int rowEdge = 0;
        for (int ox = 0; ox < size.w; ++ox) {
            const int sx = ox / scale;  // whole columns: never mixed across
            const std::uint32_t own = at(sx, sy);
            const std::uint32_t got = out[static_cast<std::size_t>(oy) * size.w + ox];
            if (got == own) continue;
            // Otherwise a mix with the pixel above or below, next to their edge.
            bool explained = false;
            for (const int ny : {sy - 1, sy + 1}) {
                if (ny < 0 || ny >= Screen::height || !between(got, own, at(sx, ny))) continue;
                // An edge is numbered by the row below it: the one between rows 4 and 5 is edge 5,
                // whichever side the output row is on.
                const int edge = std::max(sy, ny);
                const double edgeY = edge * rowsPerScreenRow;
                if (std::abs(oy + 0.5 - edgeY) < 1.5) {
                    explained = true;
                    rowMixed = true;
                    rowEdge = edge;
                }
            }
            ASSERT_TRUE(explained)
                << "output pixel (" << ox << ", " << oy << ") is " << std::hex << got
                << ", screen pixel (" << std::dec << sx << ", " << sy << ") " << std::hex << own;
            ++mixedPixels;
        }
        // Counts an output row once, however many of its pixels are mixed, so the limit below is
        // in rows per edge.
        if (rowMixed) ++mixedRowsAtEdge[static_cast<std::size_t>(rowEdge)];
    }
    EXPECT_LE(*std::max_element(mixedRowsAtEdge.begin(), mixedRowsAtEdge.end()), 2);
    // 240 N rows hold 200 whole blocks when 6 N / 5 is whole: nothing to mix.
    if (size.h % Screen::height == 0) {
        // Among the scales tested only 5 gets here: 1200 / 200 = 6 output rows for each screen
        // row.
        EXPECT_EQ(mixedPixels, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(OneToFive, OutputScales, ::testing::Values(1, 2, 3, 4, 5));

TEST(OutputPicture, ScaleZeroIsTheScreenItselfAtItsOwnWidth) {
    const Screen screen = stripedScreen();
    std::vector<std::uint32_t> source(320 * Screen::height);
    renderRgb(screen, source);
    EXPECT_EQ(outputSize(320, 0), (OutputSize{320, 200}));
    EXPECT_EQ(outputPicture(screen, 0), source);

    Screen wide(80);
    wide.setMode(2, 0, 0);
    wide.plot(639, 199, 1);
    EXPECT_EQ(outputSize(640, 0), (OutputSize{640, 200}));
    EXPECT_EQ(outputPicture(wide, 0).size(), 640u * 200u);
    // The wide mode fills the same 4:3 picture.
    EXPECT_EQ(outputPicture(wide, 2).size(), 640u * 480u);
    EXPECT_TRUE(outputPicture(Screen(40), 3).empty());  // the text mode has no picture
}

TEST(OutputPicture, AChangedPartRewritesOnlyTheRowsAndColumnsItReaches) {
    Screen screen = stripedScreen();
    std::vector<std::uint32_t> source(320 * Screen::height);
    renderRgb(screen, source);
    OutputScaler scaler(320, 4);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(scaler.size().w) * scaler.size().h);
    // The whole picture has to be scaled first, because the partial call below rewrites only part
    // of this buffer.
    scaler.scale(source, {0, 0, 320, 200}, out.data());

    screen.plot(100, 50, 3);
    renderRgb(screen, source);
    const PixelRect written = scaler.scale(source, {100, 50, 1, 1}, out.data());
    // Column 100 starts at 100 * 4 = 400. Row 50 covers output rows 240 to 244.8, so its lower
    // edge falls inside an output row.
    EXPECT_EQ(written.x, 400);
    EXPECT_EQ(written.w, 4);
    EXPECT_LE(written.h, 8);  // 4.8 rows and the mixed rows at its edges
    EXPECT_EQ(out, outputPicture(screen, 4));
}

}  // namespace

}  // namespace linefigs
