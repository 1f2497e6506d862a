/*
 * Pins the name screenshotName builds: zero-padded date and time, a number from the second shot
 * on, then the extension.
 */
#include "host/pictures/screenshot_name.h"

#include <gtest/gtest.h>

namespace linefigs {

TEST(ScreenshotName, StampsLocalTimeAndNumbersLaterShotsInTheSameSecond) {
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so January must come out as 01.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 31;
    when.tm_hour = 23;
    when.tm_min = 59;
    when.tm_sec = 5;
    EXPECT_EQ(screenshotName(when), "linefigs-20240131-235905.png");
    EXPECT_EQ(screenshotName(when, 2), "linefigs-20240131-235905-2.png");
    EXPECT_EQ(screenshotName(when, 12), "linefigs-20240131-235905-12.png");
    EXPECT_EQ(screenshotName(when, 1, ".svg"), "linefigs-20240131-235905.svg");
    EXPECT_EQ(screenshotName(when, 3, ".svg"), "linefigs-20240131-235905-3.svg");
}

}  // namespace linefigs
