#include "host/window/picture_uploads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "screen/picture.h"
#include "screen/screen.h"
#include "tests/common/triangle_steps.h"

namespace linefigs {

namespace {

constexpr std::uint32_t untouched = 0x123456;

// A texture as the renderer holds it: only what is uploaded reaches it.
struct Texture {
    int width = 0;
    std::vector<std::uint32_t> pixels;

    // Rectangles are in picture pixels, and rgb() is indexed as a full picture of rows `w` long,
    // not as packed rectangles. A new width discards the old contents, so whatever is not sent
    // after it keeps the `untouched` value.
    void upload(const PictureUploads& uploads, std::span<const PixelRect> rects, int w) {
        if (w != width) pixels.assign(static_cast<std::size_t>(w) * Screen::height, untouched);
        width = w;
        for (const PixelRect& r : rects) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                for (int x = r.x; x < r.x + r.w; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * w + x;
                    pixels[i] = uploads.rgb()[i];
                }
            }
        }
    }
};

std::vector<std::uint32_t> freshRgb(const Screen& screen) {
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(screen.width()) * Screen::height);
    renderRgb(screen, rgb);
    return rgb;
}

// A texture sent only what each drawing step changed holds exactly the
// picture converted afresh, in both widths, and the steps send a small part
// of what whole uploads would.
TEST(PictureUploads, StepByStepEqualsAFreshConversion) {
    for (const std::int16_t mode : {std::int16_t{1}, std::int16_t{2}}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        Screen screen;
        screen.setMode(mode, 0);
        if (mode == 1) screen.setColours(17, 1);
        PictureUploads uploads;
        Texture texture;
        texture.upload(uploads, uploads.update(screen, true), screen.width());
        // ASSERT rather than EXPECT, because later steps build on this texture and would only
        // repeat the first mismatch.
        ASSERT_EQ(texture.pixels, freshRgb(screen));
        long long sent = 0;
        for (int step = 1; step <= 24; ++step) {
            triangle(screen, step, false);
            if (step > 2) triangle(screen, step - 2, true);
            const std::span<const PixelRect> rects = uploads.update(screen, false);
            EXPECT_FALSE(rects.empty()) << "step " << step;
            for (const PixelRect& r : rects)
                sent += static_cast<long long>(r.w) * r.h;
            texture.upload(uploads, rects, screen.width());
            ASSERT_EQ(texture.pixels, freshRgb(screen)) << "after step " << step;
        }
        // Overlapping rectangles count twice here. The bound is 24 / 3 = 8 whole pictures for the
        // 24 steps.
        EXPECT_LT(sent, 24LL * screen.width() * Screen::height / 3);
    }
}

TEST(PictureUploads, NothingChangedUploadsNothing) {
    Screen screen;
    screen.setMode(1, 0);
    triangle(screen, 5, false);
    PictureUploads uploads;
    EXPECT_EQ(uploads.update(screen, true).size(), 1u);
    EXPECT_TRUE(uploads.update(screen, false).empty());
    screen.plot(10, 10, static_cast<std::int16_t>(screen.pixel(10, 10)));  // the same colour again
    EXPECT_TRUE(uploads.update(screen, false).empty());
}

// What changes every pixel's colour, the width or the texture itself sends the
// whole picture again.
TEST(PictureUploads, ColoursWidthAndANewTextureUploadEverything) {
    Screen screen;
    screen.setMode(1, 0);
    triangle(screen, 9, false);
    PictureUploads uploads;
    Texture texture;
    texture.upload(uploads, uploads.update(screen, true), screen.width());

    // Each call also brings `uploads` up to date with the screen, so the next call answers only
    // for the change made just before it.
    const auto expectWhole = [&](bool newTexture, const char* what) {
        SCOPED_TRACE(what);
        const std::span<const PixelRect> rects = uploads.update(screen, newTexture);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0], (PixelRect{0, 0, screen.width(), Screen::height}));
        texture.upload(uploads, rects, screen.width());
        EXPECT_EQ(texture.pixels, freshRgb(screen));
    };
    screen.setColours(0, 0);
    expectWhole(false, "palette");
    screen.setColours(9, 0);
    expectWhole(false, "background");
    // The screen is the same as in the call before, so only the flag can bring the whole picture.
    expectWhole(true, "a new texture");
    screen.setMode(2, 0);
    // x = 639 is the last column at this width.
    screen.plot(639, 199, 1);
    expectWhole(false, "the 640-wide mode");
}

}  // namespace

}  // namespace linefigs
