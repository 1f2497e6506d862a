/*
 * Pins how a screen's pixels become colours: colour numbers go through the current background and
 * palette to an RGBI code, and that code to 0xRRGGBB. Most tests call setMode first, because a new
 * Screen is in text mode, where rendering writes nothing. The checks build on one another: the
 * whole-picture test takes rgbOf and rgbiOfColour as its reference, and the rectangle test takes
 * the whole-picture result as its own.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

namespace {

// Bits 4, 2 and 1 of the index give red, green and blue at 0xAA, and bit 8 adds 0x55 to all three:
// 12 = 8 + 4 is 0xFF5555. Entry 6 breaks the pattern, with its green halved to 0xAA5500.
TEST(RgbOf, StandardShades) {
    const std::array<std::uint32_t, 16> expected = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (std::uint8_t rgbi = 0; rgbi < 16; ++rgbi) {
        // The index is widened to int because a uint8_t would be streamed as a character.
        EXPECT_EQ(rgbOf(rgbi), expected[rgbi]) << "RGBI " << int{rgbi};
    }
}

// Colour 0 shows the low four bits of the background: 25 = 16 + 9 shows 9, and 17 shows 1. A
// background with bit 8 or bit 16 set also brightens the other colours.
struct SchemeCase {
    std::int16_t background;
    std::uint8_t shownForZero;
};

// The background values the colour schemes use; all of them brighten 1-3.
const SchemeCase schemeBackgrounds[] = {{8, 8},  {9, 9},  {11, 11}, {12, 12}, {17, 1}, {19, 3},
                                        {20, 4}, {21, 5}, {23, 7},  {25, 9},  {28, 12}};

TEST(RgbiOfColour, SchemeBackgroundsWithBothPalettes) {
    struct PaletteCase {
        std::int16_t value;
        std::array<std::uint8_t, 3> colours;
    };
    // These are the dim trios 3, 5, 7 and 2, 4, 6 with 8 added. Palette 2 picks the same trio as
    // palette 0 does in DimPalettes.
    const PaletteCase palettes[] = {{1, {11, 13, 15}}, {2, {10, 12, 14}}};
    for (const SchemeCase& scheme : schemeBackgrounds) {
        for (const PaletteCase& palette : palettes) {
            Screen screen;
            screen.setMode(1, 0);
            screen.setColours(scheme.background, palette.value);
            SCOPED_TRACE(testing::Message()
                         << "background " << scheme.background << " palette " << palette.value);
            EXPECT_EQ(rgbiOfColour(screen, 0), scheme.shownForZero);
            EXPECT_EQ(borderRgbi(screen), scheme.shownForZero);
            for (std::uint8_t k = 1; k <= 3; ++k) {
                EXPECT_EQ(rgbiOfColour(screen, k), palette.colours[k - 1]) << "colour " << int{k};
            }
        }
    }
}

TEST(RgbiOfColour, DimPalettes) {
    Screen screen;
    screen.setMode(1, 0);
    // Background 5 has neither bit 8 nor bit 16, so the trio stays dim at 3, 5, 7 instead of 11,
    // 13, 15.
    screen.setColours(5);  // palette 1 from the mode switch stays
    EXPECT_EQ(rgbiOfColour(screen, 0), 5);
    EXPECT_EQ(rgbiOfColour(screen, 1), 3);
    EXPECT_EQ(rgbiOfColour(screen, 2), 5);
    EXPECT_EQ(rgbiOfColour(screen, 3), 7);
    screen.setColours(4, 0);
    EXPECT_EQ(rgbiOfColour(screen, 1), 2);
    EXPECT_EQ(rgbiOfColour(screen, 2), 4);
    EXPECT_EQ(rgbiOfColour(screen, 3), 6);
}

// Brightness is on right after the mode switch although the background is 0; it takes a setColours
// call with a dim background to turn it off.
TEST(RgbiOfColour, FourColourStartsBlackWithLightCyanMagentaWhite) {
    Screen screen;
    screen.setMode(1, 0);
    EXPECT_EQ(rgbiOfColour(screen, 0), 0);
    EXPECT_EQ(rgbiOfColour(screen, 1), 11);
    EXPECT_EQ(rgbiOfColour(screen, 2), 13);
    EXPECT_EQ(rgbiOfColour(screen, 3), 15);
}

TEST(RgbiOfColour, TwoColourIsBlackAndWhite) {
    Screen screen;
    screen.setMode(2, 0);
    EXPECT_EQ(rgbiOfColour(screen, 0), 0);
    EXPECT_EQ(rgbiOfColour(screen, 1), 15);
    EXPECT_EQ(borderRgbi(screen), 0);
}

TEST(RenderRgb, ResolvesEveryPixelThroughTheCurrentColours) {
    Screen screen;
    screen.setMode(1, 0);
    screen.plot(0, 0, 1);
    screen.plot(319, 0, 2);
    screen.plot(5, 199, 3);
    // The filler is none of the sixteen shades, so an entry that renderRgb skips cannot pass for a
    // rendered one.
    std::vector<std::uint32_t> out(320 * 200, 0x123456);
    renderRgb(screen, out);
    EXPECT_EQ(out[0], 0x55FFFFu);
    EXPECT_EQ(out[319], 0xFF55FFu);
    EXPECT_EQ(out[199 * 320 + 5], 0xFFFFFFu);
    EXPECT_EQ(out[1], 0x000000u);

    // A new background and palette recolour what is already drawn.
    screen.setColours(17, 2);
    renderRgb(screen, out);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(out[y * 320 + x], rgbOf(rgbiOfColour(screen, screen.pixel(x, y))))
                << x << "," << y;
        }
    }
    // The loop above uses the same lookups as its reference, so fixed values are needed too:
    // colour 1 is now 10, and background 17 shows as 1.
    EXPECT_EQ(out[0], 0x55FF55u);
    EXPECT_EQ(out[1], 0x0000AAu);
}

TEST(RenderRgb, TwoColourFillsTheWholeWidth) {
    Screen screen;
    screen.setMode(2, 0);
    screen.plot(639, 199, 1);
    std::vector<std::uint32_t> out(640 * 200, 0x123456);
    renderRgb(screen, out);
    // Entries run row by row, so the last one, 640 * 199 + 639 = 127999, is the plotted pixel; its
    // left neighbour and the end of row 0 must stay black.
    EXPECT_EQ(out.back(), 0xFFFFFFu);
    EXPECT_EQ(out[639], 0x000000u);
    EXPECT_EQ(out[640 * 199 + 638], 0x000000u);
}

TEST(RenderRgb, TextModeLeavesTheOutputAlone) {
    const Screen screen;
    // Sixteen entries are far fewer than a picture needs, so the call has to return before
    // writing.
    std::vector<std::uint32_t> out(16, 0x123456);
    renderRgb(screen, out);
    for (const std::uint32_t value : out)
        EXPECT_EQ(value, 0x123456u);
}

// A rectangle converts exactly what the whole conversion gives there, clipped
// to the picture, and leaves every other value alone.
TEST(RenderRgbRect, MatchesTheWholeConversionInsideAndTouchesNothingElse) {
    struct Case {
        std::int16_t mode;
        int x, y, w, h;
    };
    // The cases cover an inner rectangle, the full picture, overlaps at the edges, starts just
    // outside and zero width. From (-5, -7), 12 by 9 leaves only columns 0 to 6 and rows 0 and 1.
    const Case cases[] = {{1, 10, 20, 30, 40}, {1, 0, 0, 320, 200}, {1, 300, 190, 50, 50},
                          {1, -5, -7, 12, 9},  {1, 319, 199, 1, 1}, {2, 600, 100, 100, 3},
                          {1, 320, 0, 10, 10}, {1, 5, 200, 10, 10}, {1, 40, 40, 0, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " rect " << c.x << "," << c.y << " "
                                        << c.w << "x" << c.h);
        Screen screen;
        screen.setMode(c.mode, 0);
        if (c.mode == 1) screen.setColours(17, 2);
        const int width = screen.width();
        // The steps scatter line ends over the picture the same way on each run: i = 1 gives (97,
        // 61) in colour 1, i = 4 in mode 1 gives (68, 44) in colour 0.
        for (int i = 0; i < 60; ++i)
            screen.lineTo(static_cast<std::int16_t>((i * 97) % width),
                          static_cast<std::int16_t>((i * 61) % 200),
                          static_cast<std::int16_t>(i % 4));
        std::vector<std::uint32_t> whole(static_cast<std::size_t>(width) * 200);
        renderRgb(screen, whole);
        std::vector<std::uint32_t> out(whole.size(), 0xABCDEF);
        renderRgbRect(screen, out, c.x, c.y, c.w, c.h);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < width; ++x) {
                // The right and bottom edges are exclusive. No clipping is needed here, as x and y
                // never leave the picture.
                const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                const std::size_t i = static_cast<std::size_t>(y) * width + x;
                ASSERT_EQ(out[i], inside ? whole[i] : 0xABCDEFu) << x << "," << y;
            }
        }
    }
}

TEST(RenderRgbRect, TextModeLeavesTheOutputAlone) {
    const Screen screen;
    std::vector<std::uint32_t> out(16, 0x123456);
    renderRgbRect(screen, out, 0, 0, 4, 4);
    for (const std::uint32_t value : out)
        EXPECT_EQ(value, 0x123456u);
}

}  // namespace

}  // namespace linefigs
