#include "host/presenting/picture_layout.h"

#include <gtest/gtest.h>
#include <ostream>

#include <cstdlib>

namespace linefigs {

namespace {

struct LayoutCase {
    const char* name;
    int outputW, outputH, pictureW;
    bool square;
    PixelRect frame;
    int prescaleX, prescaleY;
    bool exact;
};
// ctest and gtest name a case by its name, not by its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class LayoutTable : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, FramesAndPrescales) {
    const LayoutCase& c = GetParam();
    const PictureLayout layout = layoutPicture(c.outputW, c.outputH, c.pictureW, 200, c.square);
    EXPECT_EQ(layout.frame, c.frame);
    EXPECT_EQ(layout.prescaleX, c.prescaleX);
    EXPECT_EQ(layout.prescaleY, c.prescaleY);
    EXPECT_EQ(layout.exact(c.pictureW, 200), c.exact);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LayoutTable,
    testing::Values(
        // The default window: width a whole multiple, height 3.6 times.
        LayoutCase{"scale3", 960, 720, 320, false, {0, 0, 960, 720}, 3, 3, false},
        // 5 x 6 is the first size where 4:3 needs no linear pass at all.
        LayoutCase{"exact5x6", 1600, 1200, 320, false, {0, 0, 1600, 1200}, 5, 6, true},
        // Too wide: bars left and right; too tall: bars above and below.
        LayoutCase{"wide", 1280, 720, 320, false, {160, 0, 960, 720}, 3, 3, false},
        LayoutCase{"tall", 960, 1000, 320, false, {0, 140, 960, 720}, 3, 3, false},
        LayoutCase{"fullHd", 1920, 1080, 320, false, {240, 0, 1440, 1080}, 4, 5, false},
        // The 640-wide mode fills the same frame with narrower pixels.
        LayoutCase{"twoColour", 960, 720, 640, false, {0, 0, 960, 720}, 1, 3, false},
        LayoutCase{"squareExact", 960, 600, 320, true, {0, 0, 960, 600}, 3, 3, true},
        LayoutCase{"squareWide", 1000, 600, 320, true, {20, 0, 960, 600}, 3, 3, true},
        LayoutCase{"squareTall", 640, 480, 320, true, {0, 40, 640, 400}, 2, 2, true},
        // Smaller than the picture: only the linear pass, shrinking.
        LayoutCase{"tiny", 200, 150, 320, false, {0, 0, 200, 150}, 1, 1, false},
        // Rounded to the nearest pixel: 750 * 4 / 3 = 1000.
        LayoutCase{"oddWidth", 1001, 750, 320, false, {0, 0, 1000, 750}, 3, 3, false},
        LayoutCase{"noOutput", 0, 0, 320, false, {0, 0, 0, 0}, 1, 1, false}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Over a sweep of window sizes: the frame lies inside the output, is centred to
// the pixel, keeps its shape to within rounding, and the nearest pass uses the
// largest whole factor that fits, so every picture row is equally tall before
// the final linear pass.
TEST(PictureLayout, HoldsShapeCentreAndWholeFactorsAtEverySize) {
    for (const bool square : {false, true}) {
        const PictureShape shape = pictureShape(square);
        for (int w = 50; w <= 2600; w += 37) {
            for (int h = 40; h <= 1700; h += 29) {
                for (const int pictureW : {320, 640}) {
                    SCOPED_TRACE(testing::Message() << w << "x" << h << " picture " << pictureW
                                                    << (square ? " square" : ""));
                    const PictureLayout l = layoutPicture(w, h, pictureW, 200, square);
                    const PixelRect& f = l.frame;
                    ASSERT_GE(f.x, 0);
                    ASSERT_GE(f.y, 0);
                    ASSERT_LE(f.x + f.w, w);
                    ASSERT_LE(f.y + f.h, h);
                    ASSERT_TRUE(f.w == w || f.h == h) << "the frame must touch two sides";
                    ASSERT_LE(std::abs((w - f.x - f.w) - f.x), 1);
                    ASSERT_LE(std::abs((h - f.y - f.h) - f.y), 1);
                    // Rounding one side moves the shape by at most half a pixel.
                    ASSERT_LE(std::abs(f.w * shape.h - f.h * shape.w), (shape.w + shape.h) / 2);
                    ASSERT_GE(l.prescaleX, 1);
                    ASSERT_GE(l.prescaleY, 1);
                    if (f.w >= pictureW) {
                        ASSERT_LE(l.prescaleX * pictureW, f.w);
                        ASSERT_GT((l.prescaleX + 1) * pictureW, f.w);
                    }
                    if (f.h >= 200) {
                        ASSERT_LE(l.prescaleY * 200, f.h);
                        ASSERT_GT((l.prescaleY + 1) * 200, f.h);
                    }
                }
            }
        }
    }
}

struct StartCase {
    const char* name;
    int scale;
    bool square;
    int usableW, usableH;
    WindowSize expected;
};
// ctest and gtest name a case by its name, not by its bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StartSizeTable : public testing::TestWithParam<StartCase> {};

TEST_P(StartSizeTable, PicksTheStartSize) {
    const StartCase& c = GetParam();
    EXPECT_EQ(startWindowSize(c.scale, c.square, c.usableW, c.usableH), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, StartSizeTable,
    testing::Values(StartCase{"scale3", 3, false, 1920, 1080, {960, 720}},
                    StartCase{"scale3Square", 3, true, 1920, 1080, {960, 600}},
                    // A scale given is taken even when the display is smaller.
                    StartCase{"scale5OnSmall", 5, false, 1280, 1024, {1600, 1200}},
                    // Picked to fit with room to spare for the title bar and panels.
                    StartCase{"fitXvfb", 0, false, 1280, 1024, {960, 720}},
                    StartCase{"fitFullHd", 0, false, 1920, 1080, {1280, 960}},
                    StartCase{"fitFullHdSquare", 0, true, 1920, 1080, {1280, 800}},
                    StartCase{"fit4k", 0, false, 3840, 2160, {2560, 1920}},
                    StartCase{"fitTinyDisplay", 0, false, 300, 200, {320, 240}}),
    [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// F12 keeps the shape on show at the largest whole 320 N x 240 N the frame
// holds; a small window still gets 640 x 480, a huge one no more than 10.
TEST(ShownOutputScale, TheLargestWholeScaleTheFrameHolds) {
    struct Case {
        int frameW, frameH, scale;
    };
    const Case cases[] = {{960, 720, 3},    {959, 720, 2},    {1440, 1080, 4}, {1600, 1200, 5},
                          {1280, 720, 3},   {320, 240, 2},    {200, 150, 2},   {0, 0, 2},
                          {3840, 2880, 10}, {7680, 5760, 10}, {1919, 1440, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(shownOutputScale(c.frameW, c.frameH), c.scale) << c.frameW << " x " << c.frameH;
}

}  // namespace

}  // namespace linefigs
