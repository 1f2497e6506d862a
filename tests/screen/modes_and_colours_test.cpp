/*
 * Checks mode switching, colour selection and clearing as changes to the state of a Screen. A test
 * brings a new screen to a known mode, often marks it with scribble so that leftovers would show,
 * makes the call and reads back pixels, cursor, last point and colours. Calls that must change
 * nothing, either because they fail or because the mode is already in force, are checked against a
 * copy taken just before. Successful calls are also checked for a higher revision in several
 * tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

#include "screen/picture.h"
#include "screen/screen.h"
#include "screen_test_support.h"

namespace linefigs {

namespace {

constexpr ColourSelect brightPaletteOne{.background = 0, .intensified = true, .palette = 1};

// The centre is passed in because it depends on the mode: x is 160 at width 320 and 320 at width
// 640, with y 100 in both. Rows and columns of the cursor count from 1.
void expectFreshGraphics(const Screen& screen, int width, int columns, Point centre) {
    EXPECT_EQ(screen.width(), width);
    EXPECT_EQ(screen.columns(), columns);
    EXPECT_TRUE(drawnPixels(screen).empty());
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.lastPoint(), centre);
}

TEST(SetMode, StartsInTheTextModeAtTheGivenWidth) {
    for (const std::uint8_t columns : {std::uint8_t{40}, std::uint8_t{80}}) {
        const Screen screen(columns);
        EXPECT_EQ(screen.mode(), ScreenMode::Text);
        EXPECT_EQ(screen.columns(), columns);
        // The width is in pixels, so it is 0 in the text mode, while columns holds the character
        // width.
        EXPECT_EQ(screen.width(), 0);
        EXPECT_EQ(screen.cursorRow(), 1);
        EXPECT_EQ(screen.cursorColumn(), 1);
    }
}

TEST(SetMode, FourColourFromTextOrTwoColourStartsBlackAndBright) {
    Screen fromText;
    fromText.setMode(1, 0);
    EXPECT_EQ(fromText.mode(), ScreenMode::FourColour);
    EXPECT_EQ(fromText.colourSelect(), brightPaletteOne);
    expectFreshGraphics(fromText, 320, 40, Point{160, 100});

    Screen fromTwoColour;
    fromTwoColour.setMode(2, 0);
    // Leaves marks in mode 2, so that the checks after the switch can tell a fresh screen from one
    // that kept its old contents.
    scribble(fromTwoColour);
    fromTwoColour.setMode(1, 0, 0);
    EXPECT_EQ(fromTwoColour.mode(), ScreenMode::FourColour);
    EXPECT_EQ(fromTwoColour.colourSelect(), brightPaletteOne);
    expectFreshGraphics(fromTwoColour, 320, 40, Point{160, 100});
}

TEST(SetMode, TwoColourClearsToBlackAtItsOwnCentre) {
    Screen screen;
    screen.setMode(1, 0);
    scribble(screen);
    screen.setMode(2, 255, 0);  // the burst is ignored in this mode
    EXPECT_EQ(screen.mode(), ScreenMode::TwoColour);
    expectFreshGraphics(screen, 640, 80, Point{320, 100});
    EXPECT_EQ(borderRgbi(screen), 0);
}

TEST(SetMode, TheSameModeChangesNothing) {
    struct Call {
        std::int16_t mode;
        std::int16_t burst;
        std::optional<std::int16_t> page;
    };
    // A page of 0 counts the same as an omitted one, and a different burst is no reason to start
    // the mode afresh.
    for (const Call call : {Call{1, 0, {}}, Call{1, 0, 0}, Call{1, 7, {}}}) {
        Screen screen;
        screen.setMode(1, 0);
        scribble(screen);
        const Screen before = screen;
        screen.setMode(call.mode, call.burst, call.page);
        expectSameState(before, screen);
    }
    Screen screen;
    screen.setMode(2, 0);
    scribble(screen);
    const Screen before = screen;
    screen.setMode(2, 3, 0);
    expectSameState(before, screen);
}

// The graphics modes have their own column counts, 40 in mode 1 and 80 in mode 2. Going from 80
// columns through mode 1, or from 40 through mode 2, shows that the starting width is remembered
// and not taken from the mode being left.
TEST(SetMode, ModeZeroReturnsToTheStartingTextWidth) {
    for (const std::uint8_t columns : {std::uint8_t{40}, std::uint8_t{80}}) {
        for (const std::int16_t graphics : {std::int16_t{1}, std::int16_t{2}}) {
            Screen screen(columns);
            screen.setMode(graphics, 0);
            scribble(screen);
            screen.setMode(0, 0);
            EXPECT_EQ(screen.mode(), ScreenMode::Text);
            EXPECT_EQ(screen.columns(), columns);
            EXPECT_EQ(screen.width(), 0);
            EXPECT_EQ(screen.cursorRow(), 1);
            EXPECT_EQ(screen.cursorColumn(), 1);
        }
    }
}

TEST(SetMode, RevisionGrowsOnlyWhenTheModeChanges) {
    Screen screen;
    const std::uint64_t start = screen.revision();
    screen.setMode(1, 0);
    const std::uint64_t switched = screen.revision();
    EXPECT_GT(switched, start);
    screen.setMode(1, 0);
    EXPECT_EQ(screen.revision(), switched);
    screen.setMode(2, 0);
    EXPECT_GT(screen.revision(), switched);
}

TEST(SetMode, BadArgumentsFailAndLeaveEverything) {
    struct Call {
        std::int16_t mode;
        std::int16_t burst;
        std::optional<std::int16_t> page;
    };
    // Each call has one bad value: a mode outside 0 to 2, a burst outside 0 to 255 or an
    // unavailable page. 256 appears in every position because cutting it to 8 bits would turn it
    // into a valid 0.
    const Call calls[] = {{3, 0, {}},   {255, 0, {}}, {256, 0, {}}, {-1, 0, {}}, {1, -1, {}},
                          {1, 256, {}}, {2, 256, 0},  {1, 0, 1},    {2, 0, 255}, {1, 0, 256},
                          {1, 0, -1},   {2, 0, 1},    {0, 0, -1},   {0, 0, 256}, {0, 300, 0}};
    // Some calls name the mode already in force, such as mode 1 with burst -1. They must fail as
    // well, so the arguments have to be checked before a repeated mode is ignored.
    for (const ScreenMode start : {ScreenMode::FourColour, ScreenMode::TwoColour}) {
        for (const Call& call : calls) {
            Screen screen;
            screen.setMode(start == ScreenMode::FourColour ? 1 : 2, 0);
            scribble(screen);
            const Screen before = screen;
            expectIllegalFunctionCall([&] { screen.setMode(call.mode, call.burst, call.page); },
                                      ServiceId::SetMode);
            expectSameState(before, screen);
        }
    }
}

struct ColourCase {
    std::int16_t background;
    std::optional<std::int16_t> palette;
    ColourSelect expected;  // starting from the mode's black, bright palette 1
};

void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << "setColours(" << c.background;
    if (c.palette) *out << ", " << *c.palette;
    *out << ")";
}

class SetColours : public testing::TestWithParam<ColourCase> {};

TEST_P(SetColours, SetsTheSelectRegister) {
    const ColourCase& c = GetParam();
    Screen screen;
    screen.setMode(1, 0);
    screen.setColours(c.background, c.palette);
    EXPECT_EQ(screen.colourSelect(), c.expected)
        << "background " << int{screen.colourSelect().background} << " intensified "
        << screen.colourSelect().intensified << " palette " << int{screen.colourSelect().palette};
}

// In these cases the background is the low 4 bits of the value, and intensified is true from 8
// upwards: 20 gives 4 and true, 7 gives 7 and false. The palette is the low bit of its argument,
// so 2 gives 0 and 255 gives 1. An omitted palette stays 1, as setMode left it.
INSTANTIATE_TEST_SUITE_P(
    Values, SetColours,
    testing::Values(ColourCase{9, {}, {9, true, 1}}, ColourCase{17, 1, {1, true, 1}},
                    ColourCase{20, 2, {4, true, 0}}, ColourCase{5, {}, {5, false, 1}},
                    ColourCase{0, {}, {0, false, 1}}, ColourCase{7, 3, {7, false, 1}},
                    ColourCase{8, 0, {8, true, 0}}, ColourCase{15, 255, {15, true, 1}},
                    // A background of 16 or 32 is black, but bit 4 still brightens.
                    ColourCase{16, {}, {0, true, 1}}, ColourCase{32, 2, {0, true, 0}},
                    ColourCase{31, {}, {15, true, 1}}, ColourCase{255, 0, {15, true, 0}},
                    ColourCase{28, 1, {12, true, 1}}));

TEST(SetColoursSequence, OmittedPaletteKeepsTheLastOne) {
    Screen screen;
    screen.setMode(1, 0);
    // Palette 2 selects palette 0, which differs from the mode's starting 1, so the next call
    // shows that the last choice is kept and not the starting one.
    screen.setColours(20, 2);
    screen.setColours(9);
    EXPECT_EQ(screen.colourSelect(), (ColourSelect{9, true, 0}));
    screen.printLine("A");
    // Colour 3 of palette 0 is 6, brown, on the CGA, and the intensity adds 8 to make 14.
    EXPECT_EQ(rgbiOfColour(screen, 3), 14);  // yellow text
    // Repeats the check with palette 1, so that keeping the last palette cannot be confused with
    // falling back to 0.
    screen.setColours(5, 1);
    screen.setColours(2);
    EXPECT_EQ(screen.colourSelect(), (ColourSelect{2, false, 1}));
}

TEST(SetColoursSequence, LeavesPixelsCursorAndLastPoint) {
    Screen screen;
    screen.setMode(1, 0);
    scribble(screen);
    const Screen before = screen;
    const std::uint64_t revision = screen.revision();
    screen.setColours(12, 1);
    EXPECT_TRUE(samePixels(before, screen));
    EXPECT_EQ(screen.lastPoint(), before.lastPoint());
    EXPECT_EQ(screen.cursorRow(), before.cursorRow());
    EXPECT_EQ(screen.cursorColumn(), before.cursorColumn());
    // The stored pixels are the same but show in other colours, so the revision has to grow even
    // though samePixels sees no difference.
    EXPECT_GT(screen.revision(), revision);
}

TEST(SetColoursSequence, BadValuesFailAndLeaveEverything) {
    struct Call {
        std::int16_t background;
        std::optional<std::int16_t> palette;
    };
    // Calls such as 9 with palette 300 pair a good value with a bad one. Both must be checked
    // before either is stored, or the background would change in a call that fails.
    for (const Call call : {Call{9, 300}, Call{-1, {}}, Call{256, {}}, Call{9, -1}, Call{-5, 1}}) {
        Screen screen;
        screen.setMode(1, 0);
        scribble(screen);
        const Screen before = screen;
        expectIllegalFunctionCall([&] { screen.setColours(call.background, call.palette); },
                                  ServiceId::SetColours);
        expectSameState(before, screen);
    }
}

TEST(SetColoursSequence, FailsInTheTwoColourMode) {
    // Runs once with the palette omitted and once with 1, as the mode alone must make the call
    // fail.
    for (const std::optional<std::int16_t> palette : {std::optional<std::int16_t>{}, {1}}) {
        Screen screen;
        screen.setMode(2, 0);
        scribble(screen);
        const Screen before = screen;
        expectIllegalFunctionCall([&] { screen.setColours(9, palette); }, ServiceId::SetColours);
        expectSameState(before, screen);
    }
}

TEST(Clear, BlanksEveryPixelAndResetsCursorAndLastPoint) {
    Screen screen;
    screen.setMode(1, 0);
    scribble(screen);
    // Fills the last row from edge to edge, so that a clear which stops short of the end of the
    // screen leaves pixels behind.
    for (int x = 0; x < 320; ++x)
        screen.plot(static_cast<std::int16_t>(x), 199, 2);
    const ColourSelect colours = screen.colourSelect();
    const std::uint64_t revision = screen.revision();
    screen.clear();
    EXPECT_TRUE(drawnPixels(screen).empty());
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.lastPoint(), (Point{160, 100}));
    // Unlike a switch into the mode, clearing must leave the colour selection as it was.
    EXPECT_EQ(screen.colourSelect(), colours);
    EXPECT_GT(screen.revision(), revision);

    screen.setMode(2, 0);
    scribble(screen);
    screen.clear();
    EXPECT_TRUE(drawnPixels(screen).empty());
    // The centre follows the mode in force, so here x is 320, not the 160 of the four-colour
    // screen.
    EXPECT_EQ(screen.lastPoint(), (Point{320, 100}));
}

}  // namespace

}  // namespace linefigs
