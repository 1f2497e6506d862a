#include "host/presenting/block_fills.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/presenting/picture_layout.h"
#include "screen/picture.h"
#include "screen/screen.h"
#include "tests/common/triangle_steps.h"

namespace linefigs {

namespace {

constexpr std::uint32_t untouched = 0x123456;

// What the X server's window holds: the presenter fills the border on a
// whole update, then each colour's blocks.
struct Window {
    int w, h;
    std::vector<std::uint32_t> pixels;
    Window(int width, int height)
        : w(width), h(height), pixels(static_cast<std::size_t>(width) * height, untouched) {}
    void fill(const PixelRect& r, std::uint32_t colour) {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                pixels[static_cast<std::size_t>(y) * w + x] = colour;
    }
    long long apply(const BlockFills& blocks) {
        if (blocks.whole()) {
            const PixelRect f = blocks.layout().frame;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (x < f.x || x >= f.x + f.w || y < f.y || y >= f.y + f.h)
                        pixels[static_cast<std::size_t>(y) * w + x] = blocks.border();
        }
        long long filled = 0;
        for (int colour = 0; colour < 4; ++colour) {
            for (const PixelRect& r : blocks.fills(colour)) {
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h);
                fill(r, blocks.colours()[static_cast<std::size_t>(colour)]);
                filled += static_cast<long long>(r.w) * r.h;
            }
        }
        return filled;
    }
};

// The screen scaled by nearest sampling, worked out pixel by pixel: each
// frame pixel shows the picture pixel under its centre.
std::vector<std::uint32_t> nearest(const Screen& screen, int w, int h, bool square) {
    const int width = screen.width();
    const PictureLayout layout = layoutPicture(w, h, width, Screen::height, square);
    const PixelRect f = layout.frame;
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(width) * Screen::height);
    renderRgb(screen, rgb);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h, rgbOf(borderRgbi(screen)));
    for (int y = 0; y < f.h; ++y) {
        const int py = static_cast<int>((2LL * y + 1) * Screen::height / (2LL * f.h));
        for (int x = 0; x < f.w; ++x) {
            const int px = static_cast<int>((2LL * x + 1) * width / (2LL * f.w));
            out[static_cast<std::size_t>(f.y + y) * w + f.x + x] =
                rgb[static_cast<std::size_t>(py) * width + px];
        }
    }
    return out;
}

// Filling the blocks of each drawing step into what the last steps left
// gives exactly the nearest scaling of the screen, border included, at sizes
// with whole factors and without, smaller than the picture, both widths and
// square pixels; and what is filled stays near the lines.
TEST(BlockFills, StepByStepEqualsTheScreenScaledByNearest) {
    struct Case {
        int w, h;
        bool square;
        std::int16_t mode;
    };
    const Case cases[] = {{1920, 1080, false, 1}, {1920, 1080, false, 2}, {960, 720, false, 1},
                          {1280, 800, true, 1},   {321, 241, false, 1},   {200, 150, false, 1},
                          {1000, 750, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " square " << c.square << " mode " << c.mode);
        Screen screen;
        screen.setMode(c.mode, 0);
        if (c.mode == 1) screen.setColours(17, 1);
        triangle(screen, 5, false);  // the whole update has more than colour 0 to fill
        BlockFills blocks(c.square);
        Window window(c.w, c.h);
        ASSERT_TRUE(blocks.update(screen, true, c.w, c.h));
        window.apply(blocks);
        ASSERT_EQ(window.pixels, nearest(screen, c.w, c.h, c.square)) << "the whole update";
        long long filled = 0;
        for (int step = 1; step <= 16; ++step) {
            triangle(screen, step, false);
            if (step > 2) triangle(screen, step - 2, true);
            ASSERT_TRUE(blocks.update(screen, false, c.w, c.h));
            ASSERT_FALSE(blocks.whole());
            filled += window.apply(blocks);
            ASSERT_EQ(window.pixels, nearest(screen, c.w, c.h, c.square)) << "step " << step;
        }
        const PixelRect f = blocks.layout().frame;
        EXPECT_LT(filled, 16LL * f.w * f.h / 8);
        EXPECT_FALSE(blocks.update(screen, false, c.w, c.h)) << "nothing changed";
    }
}

// The blocks of 320 x 200 in the 1440 x 1080 frame of a 1920 x 1080 screen
// are 4 or 5 pixels wide and 5 or 6 high, each holding the frame pixel at
// the centre of its share (where the end-to-end tests read the colours); at
// whole factors they are all alike.
TEST(BlockFills, BlocksAreTheNearestShareOfTheFrame) {
    struct Case {
        int picture, frame, least, most;
    };
    for (const Case c : {Case{320, 1440, 4, 5}, Case{200, 1080, 5, 6}, Case{320, 960, 3, 3},
                         Case{640, 1440, 2, 3}, Case{200, 150, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.picture << " into " << c.frame);
        EXPECT_EQ(BlockFills::start(0, c.picture, c.frame), 0);
        EXPECT_EQ(BlockFills::start(c.picture, c.picture, c.frame), c.frame);
        for (int i = 0; i < c.picture; ++i) {
            const int first = BlockFills::start(i, c.picture, c.frame);
            const int size = BlockFills::start(i + 1, c.picture, c.frame) - first;
            ASSERT_GE(size, c.least) << i;
            ASSERT_LE(size, c.most) << i;
            if (c.frame >= c.picture) {
                const int centre = static_cast<int>((2LL * i + 1) * c.frame / (2LL * c.picture));
                ASSERT_TRUE(centre >= first && centre < first + size) << i;
            }
        }
    }
}

// Whatever the window may hold that is not the screen is filled again as a
// whole: at first, when asked, after a new frame size, new colours or a new
// mode; the text mode is all border, and once filled stays.
TEST(BlockFills, GoesWholeWhenTheWindowMayHoldSomethingElse) {
    Screen screen;
    screen.setMode(1, 0);
    BlockFills blocks(false);
    const auto update = [&](bool whole, int w, int h) {
        return blocks.update(screen, whole, w, h);
    };
    ASSERT_TRUE(update(false, 960, 720));
    EXPECT_TRUE(blocks.whole()) << "the first update";
    EXPECT_FALSE(update(false, 960, 720)) << "nothing changed";

    struct Change {
        const char* what;
        bool (*apply)(Screen&);  // true: ask for a whole update
        int w, h;
    };
    const Change changes[] = {
        {"asked", [](Screen&) { return true; }, 960, 720},
        {"a new frame size", [](Screen&) { return false; }, 1000, 750},
        {"new colours",
         [](Screen& s) {
             s.setColours(4, 0);
             return false;
         },
         1000, 750},
        {"the other width",
         [](Screen& s) {
             s.setMode(2, 0);
             return false;
         },
         1000, 750},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const bool ask = change.apply(screen);
        ASSERT_TRUE(update(ask, change.w, change.h));
        EXPECT_TRUE(blocks.whole());
        ASSERT_EQ(blocks.fills(0).size(), 1u) << "a plain screen is one block of colour 0";
        EXPECT_EQ(blocks.fills(0)[0], blocks.layout().frame);
        EXPECT_EQ(blocks.colours(), colourNumberRgb(screen));
        EXPECT_FALSE(update(false, change.w, change.h)) << "nothing changed since";
    }

    screen.setMode(0, 0);
    ASSERT_TRUE(update(false, 1000, 750));
    EXPECT_TRUE(blocks.whole());
    EXPECT_EQ(blocks.layout().frame.w, 0) << "all border";
    for (int colour = 0; colour < 4; ++colour)
        EXPECT_TRUE(blocks.fills(colour).empty());
    EXPECT_FALSE(update(false, 1000, 750)) << "the text mode's black stays";
}

}  // namespace
}  // namespace linefigs
