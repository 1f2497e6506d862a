/*
 * Checks the clock text made by timeString and the cutting of its last characters by rightChars.
 */
#include "support/time_of_day.h"

#include <gtest/gtest.h>

#include "support/run_time_error.h"

namespace linefigs {

namespace {

TEST(TimeStringTest, RoundsToTheNearestSecondWithoutWrappingTheHours) {
    struct Case {
        TimeOfDay now;
        const char* expected;
    };
    // The fourth field is hundredths: 49 rounds down and 50 rounds up. The carry runs through
    // seconds and minutes into the hours, so 23:59:59 and 50 hundredths gives "24:00:00".
    const Case cases[] = {
        {{12, 34, 56, 49}, "12:34:56"}, {{12, 34, 56, 50}, "12:34:57"},
        {{12, 34, 59, 50}, "12:35:00"}, {{12, 59, 59, 99}, "13:00:00"},
        {{23, 59, 59, 50}, "24:00:00"}, {{23, 59, 59, 49}, "23:59:59"},
        {{0, 0, 0, 0}, "00:00:00"},     {{9, 5, 7, 0}, "09:05:07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeString(c.now), c.expected);
}

TEST(RightCharsTest, TakesTheLastCharacters) {
    EXPECT_EQ(rightChars("12:34:56", 2), "56");
    EXPECT_EQ(rightChars("12:34:56", 0), "");
    EXPECT_EQ(rightChars("12:34:56", 8), "12:34:56");
    // A count beyond the length gives the whole text, not an error or padding.
    EXPECT_EQ(rightChars("12:34:56", 100), "12:34:56");
    EXPECT_EQ(rightChars("", 2), "");
}

TEST(RightCharsTest, NegativeCountIsAnIllegalFunctionCall) {
    try {
        rightChars("abc", -1);
        FAIL() << "no error";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.code(), errorCode::illegalFunctionCall);
    }
}

}  // namespace

}  // namespace linefigs
