/*
 * Checks the table of background and palette pairs entry by entry, then checks that a pick returns
 * the right index, sets the screen's colours and uses up two random draws.
 */
#include "app/colour_schemes.h"

#include <gtest/gtest.h>

#include "screen/screen.h"
#include "support/random_source.h"

namespace linefigs {

namespace {

TEST(SchemeTable, HoldsTheEighteenPairsInOrder) {
    const std::int16_t expected[18][2] = {{8, 2},  {9, 1},  {9, 2},  {11, 2}, {12, 1}, {25, 1},
                                          {25, 2}, {28, 1}, {17, 1}, {17, 2}, {19, 1}, {20, 1},
                                          {20, 2}, {21, 1}, {21, 2}, {23, 1}, {23, 2}, {19, 2}};
    SchemeTable table;
    fillSchemeTable(table);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(table[i].background, expected[i][0]) << i;
        EXPECT_EQ(table[i].palette, expected[i][1]) << i;
    }
}

TEST(PickScheme, ExtremeDrawsPickTheFirstAndLastUsableEntryAndTakeTwoDraws) {
    struct Case {
        std::uint32_t stateBefore;
        int pick;
        ColourSelect shown;
    };
    // A draw of 0 gives index 1, so entry 0 is passed over. Index 17 holds {19, 2} and is expected
    // on the screen as 3 and 0, that is 19 mod 16 and 2 mod 2.
    const Case cases[] = {
        {7140929, 1, {9, true, 1}},    // next() returns 0
        {12174572, 17, {3, true, 0}},  // next() returns 1 - 2^-24
    };
    SchemeTable table;
    fillSchemeTable(table);
    for (const Case& c : cases) {
        RandomSource random;
        random.setState(c.stateBefore);
        // The copy, moved on by two draws, gives the state pickScheme must leave behind.
        RandomSource twoStepsOn = random;
        twoStepsOn.next();
        twoStepsOn.next();

        Screen screen;
        screen.setMode(1, 0);
        EXPECT_EQ(pickScheme(random, screen, table), c.pick);
        EXPECT_EQ(screen.colourSelect(), c.shown);
        EXPECT_EQ(random.state(), twoStepsOn.state());
    }
}

}  // namespace

}  // namespace linefigs
