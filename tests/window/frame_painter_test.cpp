#include "host/window/frame_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/presenting/picture_layout.h"
#include "screen/picture.h"
#include "screen/screen.h"
#include "tests/common/triangle_steps.h"

namespace linefigs {

namespace {

constexpr std::uint32_t untouched = 0x123456;

// A window surface whose rows may be longer than the frame, as SDL's can.
struct Surface {
    int w, h, pitch;
    std::vector<std::uint32_t> pixels;
    Surface(int width, int height, int extra = 0)
        : w(width),
          h(height),
          pitch(width + extra),
          pixels(static_cast<std::size_t>(pitch) * height, untouched) {}
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * pitch + x]; }
    std::span<const PixelRect> paint(FramePainter& painter, const Screen& screen, bool whole) {
        return painter.paint(screen, whole, pixels.data(), w, h, pitch);
    }
};

bool inside(std::span<const PixelRect> rects, int x, int y) {
    for (const PixelRect& r : rects) {
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    }
    return false;
}

// Drawing steps painted only where they changed give exactly what painting
// everything afresh gives, at sizes with and without a linear pass, in both
// widths; every pixel that changed lies in a rectangle reported, and the
// rectangles stay near the lines rather than their bounding box.
TEST(FramePainter, StepByStepEqualsAFreshPaint) {
    struct Case {
        int w, h;
        bool square;
        std::int16_t mode;
    };
    const Case cases[] = {{960, 720, false, 1},  {1000, 750, false, 1}, {1920, 1080, false, 1},
                          {200, 150, false, 1},  {960, 720, false, 2},  {1280, 800, true, 1},
                          {1200, 720, false, 1}, {321, 241, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " square " << c.square << " mode " << c.mode);
        Screen screen;
        screen.setMode(c.mode, 0);
        if (c.mode == 1) screen.setColours(17, 1);
        FramePainter painter(c.square);
        Surface shown(c.w, c.h, 3);
        shown.paint(painter, screen, true);
        long long sent = 0;
        for (int step = 1; step <= 24; ++step) {
            const Surface before = shown;
            triangle(screen, step, false);
            if (step > 2) triangle(screen, step - 2, true);
            const std::span<const PixelRect> rects = shown.paint(painter, screen, false);
            for (const PixelRect& r : rects)
                sent += static_cast<long long>(r.w) * r.h;

            FramePainter fresh(c.square);
            Surface expected(c.w, c.h, 3);
            expected.paint(fresh, screen, true);
            ASSERT_EQ(shown.pixels, expected.pixels) << "after step " << step;
            // The spans are finer, but hold every changed pixel too, and
            // nothing the rectangles do not.
            const std::vector<PixelRect> spans(painter.spans().begin(), painter.spans().end());
            for (int y = 0; y < c.h; ++y) {
                for (int x = 0; x < c.w; ++x) {
                    if (before.at(x, y) != shown.at(x, y)) {
                        ASSERT_TRUE(inside(rects, x, y)) << x << "," << y << " step " << step;
                        ASSERT_TRUE(inside(spans, x, y)) << x << "," << y << " step " << step;
                    }
                }
            }
            for (const PixelRect& span : spans) {
                ASSERT_TRUE(inside(rects, span.x, span.y) &&
                            inside(rects, span.x + span.w - 1, span.y + span.h - 1))
                    << "a span beyond the rectangles, step " << step;
            }
        }
        // 24 steps of whole-frame updates would send 24 frames.
        EXPECT_LT(sent, 24LL * c.w * c.h / 3);
    }
}

// A step sends nothing beyond what its changed tiles reach: each sent frame
// pixel lies over a 16 x 8 tile in which some pixel changed, or within one
// frame pixel of it (the linear pass blends neighbours). Tiles are found here
// by comparing the pictures pixel by pixel; that every changed frame pixel
// is sent, and right, StepByStepEqualsAFreshPaint shows.
TEST(FramePainter, AStepSendsOnlyWhatItsChangedTilesReach) {
    struct Case {
        int w, h;
        std::int16_t mode;
    };
    for (const Case c : {Case{1920, 1080, 1}, Case{960, 720, 1}, Case{1000, 750, 2}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " mode " << c.mode);
        Screen screen;
        screen.setMode(c.mode, 0);
        const int width = screen.width();
        const PixelRect frame = layoutPicture(c.w, c.h, width, Screen::height, false).frame;
        FramePainter painter(false);
        Surface shown(c.w, c.h);
        shown.paint(painter, screen, true);
        for (int step = 1; step <= 12; ++step) {
            const std::vector<std::uint8_t> before(screen.pixels(),
                                                   screen.pixels() + width * Screen::height);
            triangle(screen, step, false);
            if (step > 2) triangle(screen, step - 2, true);
            std::vector<bool> tileChanged((width / 16) * (Screen::height / 8));
            for (int y = 0; y < Screen::height; ++y)
                for (int x = 0; x < width; ++x)
                    if (before[y * width + x] != screen.pixel(x, y))
                        tileChanged[(y / 8) * (width / 16) + x / 16] = true;
            // Each changed tile's frame pixels, widened by one.
            std::vector<bool> reach(static_cast<std::size_t>(c.w) * c.h);
            for (std::size_t t = 0; t < tileChanged.size(); ++t) {
                if (!tileChanged[t]) continue;
                const int tx = static_cast<int>(t) % (width / 16);
                const int ty = static_cast<int>(t) / (width / 16);
                const int left = std::max(frame.x + tx * 16 * frame.w / width - 1, 0);
                const int right = std::min(frame.x + (tx * 16 + 16) * frame.w / width + 1, c.w);
                const int top = std::max(frame.y + ty * 8 * frame.h / Screen::height - 1, 0);
                const int bottom =
                    std::min(frame.y + (ty * 8 + 8) * frame.h / Screen::height + 1, c.h);
                for (int fy = top; fy < bottom; ++fy)
                    for (int fx = left; fx < right; ++fx)
                        reach[static_cast<std::size_t>(fy) * c.w + fx] = true;
            }
            const std::span<const PixelRect> rects = shown.paint(painter, screen, false);
            ASSERT_FALSE(rects.empty()) << "step " << step;
            for (const PixelRect& r : rects) {
                for (int fy = r.y; fy < r.y + r.h; ++fy) {
                    for (int fx = r.x; fx < r.x + r.w; ++fx) {
                        const bool reached = reach[static_cast<std::size_t>(fy) * c.w + fx];
                        ASSERT_TRUE(reached) << "sent " << fx << "," << fy << " step " << step;
                    }
                }
            }
        }
    }
}

TEST(FramePainter, NothingChangedSendsNothing) {
    Screen screen;
    screen.setMode(1, 0);
    triangle(screen, 5, false);
    FramePainter painter(false);
    Surface shown(960, 720);
    EXPECT_EQ(shown.paint(painter, screen, true).size(), 1u);
    const Surface before = shown;
    EXPECT_TRUE(shown.paint(painter, screen, false).empty());
    screen.plot(10, 10, static_cast<std::int16_t>(screen.pixel(10, 10)));  // the same colour again
    EXPECT_TRUE(shown.paint(painter, screen, false).empty());
    EXPECT_EQ(shown.pixels, before.pixels);
}

// What changes every pixel's colour or the frame's shape paints it all over,
// border included, and reports the whole frame.
TEST(FramePainter, ColoursModeAndSizeRepaintTheWholeFrame) {
    Screen screen;
    screen.setMode(1, 0);
    triangle(screen, 9, false);
    FramePainter painter(false);
    Surface shown(960, 720);
    shown.paint(painter, screen, true);

    const auto expectWhole = [&](Surface& surface, const char* what) {
        SCOPED_TRACE(what);
        const std::span<const PixelRect> rects = surface.paint(painter, screen, false);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0], (PixelRect{0, 0, surface.w, surface.h}));
        FramePainter fresh(false);
        Surface expected(surface.w, surface.h);
        expected.paint(fresh, screen, true);
        EXPECT_EQ(surface.pixels, expected.pixels);
    };
    screen.setColours(0, 0);  // the palette alone: the border stays black
    expectWhole(shown, "palette");
    screen.setColours(9, 0);
    expectWhole(shown, "background");
    EXPECT_EQ(shown.at(0, 0), rgbOf(9));
    Surface wide(1200, 720);
    wide.pixels = std::vector<std::uint32_t>(wide.pixels.size(), 0);
    expectWhole(wide, "a wider frame");
    screen.setMode(2, 0);
    screen.plot(639, 199, 1);
    expectWhole(wide, "the 640-wide mode");
}

TEST(FramePainter, TextModeIsPlainBlack) {
    Screen screen;
    FramePainter painter(false);
    Surface shown(320, 240);
    EXPECT_EQ(shown.paint(painter, screen, true).size(), 1u);
    for (int y = 0; y < shown.h; ++y)
        for (int x = 0; x < shown.w; ++x)
            ASSERT_EQ(shown.at(x, y), 0u) << x << "," << y;
    EXPECT_TRUE(shown.paint(painter, screen, false).empty());
}

}  // namespace

}  // namespace linefigs
