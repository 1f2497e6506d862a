/*
 * Checks the rounding of real numbers to 16-bit integers by roundHalfAway, its overflow error, and
 * floorValue on floats.
 */
#include "support/numeric_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/run_time_error.h"

namespace linefigs {

namespace {

TEST(RoundHalfAwayTest, HalvesGoAwayFromZero) {
    const std::pair<double, int> cases[] = {
        {0.5, 1},
        {1.5, 2},
        {2.5, 3},
        {-0.5, -1},
        {-2.5, -3},
        {0.49999997, 0},
        {1.49, 1},
        {-1.49, -1},
        {0.0, 0},
        {-0.0, 0},
        {32767.25, 32767},
        {32767.4, 32767},
        {-32768.25, -32768},
        {-32768.4, -32768},
        {12.5, 13},
        {-12.5, -13},
    };
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(roundHalfAway(x), expected) << x;
    // In single precision 0.49999997f + 0.5f rounds to 1, so adding a half and truncating in float
    // would give 1 here.
    EXPECT_EQ(roundHalfAway(0.49999997f), 0);
}

TEST(RoundHalfAwayTest, ResultsOutsideSixteenBitsOverflow) {
    // 32767.5 would round to 32768, one past the range. NaN fails every ordered comparison, so it
    // has to be caught as well.
    for (double x : {32767.5, -32768.5, 40000.0, -1e30, 1e300,
                     std::numeric_limits<double>::infinity(), std::nan("")}) {
        try {
            roundHalfAway(x);
            ADD_FAILURE() << "no overflow for " << x;
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.code(), errorCode::overflow) << x;
            EXPECT_EQ(error.message(), "Overflow");
        }
    }
}

TEST(FloorValueTest, LargestWholeNumberNotAbove) {
    // 359.99997f is the largest float below 360 and must not reach it. Negative values go down,
    // not towards zero: -0.25 gives -1. From 8388608, which is 2^23, floats have no fraction left.
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f},
        {359.99997f, 359.0f},
        {2.75f, 2.0f},
        {-0.25f, -1.0f},
        {-1.5f, -2.0f},
        {-3.0f, -3.0f},
        {8388608.0f, 8388608.0f},
        {9.0f, 9.0f},
        {16777215.0f, 16777215.0f},
    };
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(floorValue(x), expected) << x;
}

}  // namespace

}  // namespace linefigs
