/*
 * Checks that PictureView keeps the page's picture equal to the screen while sending only what
 * changed. The tests draw on a Screen, call show or showAgain, and compare the fake page's copy
 * with freshRgba, which converts the whole screen anew. They also check where the picture is
 * placed in the page's room.
 */
#include "host/web/picture_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen/picture.h"
#include "screen/screen.h"
#include "tests/web/fake_page.h"

namespace linefigs {

namespace {

class PictureViewTest : public ::testing::Test {
  protected:
    // The fake page is one static object for the whole binary, so counts and room from an earlier
    // test would otherwise carry over.
    void SetUp() override { fakePage() = FakePage{}; }
};

TEST_F(PictureViewTest, StepByStepThePageHoldsWhatAFreshConversionShows) {
    Screen screen(40);
    screen.setMode(1, 0);
    screen.setColours(1, 0);
    PictureView view(false, false);
    view.showAgain(screen);
    const int wholePicture = 320 * 200;
    EXPECT_EQ(fakePage().changedPixels, wholePicture);

    // A fan of lines, as a figure grows: each step changes only a few tiles.
    screen.plot(10, 190, 1);
    for (int step = 0; step < 40; ++step) {
        // Counts each step alone, against a limit of 16000 of the 64000 pixels.
        fakePage().changedPixels = 0;
        screen.lineTo(static_cast<std::int16_t>(8 * step), 5,
                      static_cast<std::int16_t>(1 + step % 3));
        // Returns to the corner so that the next line of the fan starts there. The far ends run
        // from x 0 to 312, in colours 1, 2 and 3 by turns.
        screen.lineTo(10, 190, 2);
        view.show(screen);
        ASSERT_EQ(fakePage().rgba, freshRgba(screen)) << "step " << step;
        EXPECT_LT(fakePage().changedPixels, wholePicture / 4) << "step " << step;
    }
    // Nothing changed: nothing is sent.
    const int shows = fakePage().shows;
    view.show(screen);
    EXPECT_EQ(fakePage().shows, shows);
}

TEST_F(PictureViewTest, ANewSchemeRecoloursTheWholePicture) {
    Screen screen(40);
    screen.setMode(1, 0);
    screen.plot(0, 0, 1);
    screen.lineTo(319, 199, 3);
    PictureView view(false, false);
    view.showAgain(screen);
    // The colour numbers stay; what they show changes everywhere.
    screen.setColours(20, 2);
    view.show(screen);
    EXPECT_EQ(fakePage().rgba, freshRgba(screen));
    EXPECT_EQ(fakePage().border, rgbOf(borderRgbi(screen)));
}

TEST_F(PictureViewTest, ModesChangeThePicturesWidthAndPlace) {
    Screen screen(80);
    PictureView view(false, false);
    // The text mode, before the first mode switch and after the end: black.
    view.showAgain(screen);
    EXPECT_EQ(fakePage().width, 320);
    EXPECT_EQ(fakePage().border, 0u);
    for (std::size_t i = 0; i < fakePage().rgba.size(); ++i) {
        ASSERT_EQ(fakePage().rgba[i], i % 4 == 3 ? 255 : 0) << i;
    }
    const PictureLayout fit = layoutPicture(1000, 750, 320, 200, false);
    EXPECT_EQ(fakePage().placed, fit.frame);
    EXPECT_FALSE(fakePage().oneToOne);

    screen.setMode(2, 0, 0);
    screen.plot(639, 199, 1);
    view.show(screen);
    EXPECT_EQ(fakePage().width, 640);
    EXPECT_EQ(fakePage().rgba, freshRgba(screen));
    // Pixels half as wide fill the same 4:3 frame.
    EXPECT_EQ(fakePage().placed, fit.frame);

    // The page's size changes.
    fakePage().roomW = 500;
    fakePage().roomH = 900;
    // The screen is untouched, so the new place must come from relayout alone.
    view.relayout();
    EXPECT_EQ(fakePage().placed, layoutPicture(500, 900, 640, 200, false).frame);
}

TEST_F(PictureViewTest, OneToOneAndSquarePixels) {
    Screen screen(40);
    screen.setMode(1, 0);
    PictureView exact(false, true);
    exact.showAgain(screen);
    EXPECT_EQ(fakePage().placed, (PixelRect{0, 0, 320, 200}));
    EXPECT_TRUE(fakePage().oneToOne);

    PictureView square(true, false);
    square.showAgain(screen);
    EXPECT_EQ(fakePage().placed, layoutPicture(1000, 750, 320, 200, true).frame);
    // Square pixels give the shape 320 to 200, or 16 to 10. A 1000 by 625 frame gives 10000 on
    // both sides; one of 1000 by 750 would give 10000 and 12000.
    EXPECT_EQ(fakePage().placed.w * 10, fakePage().placed.h * 16);
}

}  // namespace

}  // namespace linefigs
