#include "host/terminal/sgr_colours.h"

#include <gtest/gtest.h>

namespace linefigs {

namespace {
TEST(SgrColours, EachDepthNamesTheColourItsOwnWay) {
    // Light blue (9), the menu's background, and brown (6).
    EXPECT_EQ(colourSequence(ColourDepth::TrueColour, 9, true), "\x1b[48;2;85;85;255m");
    EXPECT_EQ(colourParameters(ColourDepth::TrueColour, 6, false), "38;2;170;85;0");
    // The nearest steps of the 6 x 6 x 6 cube: 85 -> 95 (1), 255 -> 5, 170 -> 175 (3), 0 -> 0.
    EXPECT_EQ(colourParameters(ColourDepth::Colours256, 9, true), "48;5;63");
    EXPECT_EQ(colourParameters(ColourDepth::Colours256, 6, false), "38;5;130");
    // The terminal's pens have red in bit 0; bright ones from 90 and 100.
    EXPECT_EQ(colourParameters(ColourDepth::Colours16, 9, true), "104");
    EXPECT_EQ(colourParameters(ColourDepth::Colours16, 4, false), "31");
    EXPECT_EQ(colourParameters(ColourDepth::Colours16, 14, false), "93");
    EXPECT_EQ(colourSequence(ColourDepth::None, 9, true), "");
}

TEST(SgrColours, ShownShadeIsWhatTheSequenceShows) {
    std::array<std::int32_t, 16> pens{};
    pens.fill(-1);
    pens[12] = 0x5c5cff;  // bright blue, light blue's pen
    pens[3] = 0xcdcd00;   // yellow, brown's pen
    struct Case {
        ColourDepth depth;
        std::uint8_t rgbi;
        std::uint32_t shade;
    };
    const Case cases[] = {
        {ColourDepth::TrueColour, 9, 0x5555ff},
        {ColourDepth::Colours256, 9, 0x5f5fff},  // the cube's 95, 95, 255
        {ColourDepth::Colours256, 6, 0xaf5f00},
        {ColourDepth::Colours256, 0, 0x000000},
        {ColourDepth::Colours16, 9, 0x5c5cff},
        {ColourDepth::Colours16, 6, 0xcdcd00},
        {ColourDepth::Colours16, 1, 0x0000aa},  // a pen the terminal did not tell
        {ColourDepth::None, 9, 0x5555ff},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shownShade(c.depth, c.rgbi, pens), c.shade)
            << "depth " << static_cast<int>(c.depth) << ", colour " << static_cast<int>(c.rgbi);
    }
}
}  // namespace

}  // namespace linefigs
