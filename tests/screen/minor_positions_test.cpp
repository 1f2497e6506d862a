#include <gtest/gtest.h>

#include "screen/minor_positions.h"

namespace linefigs {

namespace {

// Every line the widest screen can hold, every pixel: the fixed-point
// position must be the closed form's quotient, including where the quotient
// is just short of a whole number and a rounding error would show.
TEST(MinorPositions, EqualTheClosedFormOnEveryLineOfTheWidestScreen) {
    int wrong = 0;
    for (int major = 1; major <= 639; ++major) {
        for (int minor = 0; minor <= major; ++minor) {
            const MinorPositions positions = MinorPositions::of(major, minor);
            for (int k = 0; k <= major; ++k) {
                const int expected = (major / 2 + k * minor) / major;
                if (positions.at(k) != expected && ++wrong <= 5)
                    ADD_FAILURE() << "major " << major << ", minor " << minor << ", pixel " << k
                                  << ": " << positions.at(k) << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// A line is drawn a few pixels at a time from positions taken on from a
// later pixel, which must continue the same line.
TEST(MinorPositions, FromAPixelOnAreTheSameLine) {
    const MinorPositions positions = MinorPositions::of(199, 123);
    const MinorPositions later = positions.from(57);
    for (int k = 0; k + 57 <= 199; ++k)
        EXPECT_EQ(later.at(k), positions.at(k + 57)) << "pixel " << k;
}

}  // namespace

}  // namespace linefigs
