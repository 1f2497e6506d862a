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
}  // namespace

}  // namespace linefigs
