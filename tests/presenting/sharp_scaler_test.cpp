#include "host/presenting/sharp_scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

namespace linefigs {

void PrintTo(const PixelRect& r, std::ostream* os) {
    *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;

struct Output {
    int w, h;
    std::vector<std::uint32_t> pixels;
    Output(int width, int height, std::uint32_t fill)
        : w(width), h(height), pixels(static_cast<std::size_t>(width) * height, fill) {}
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
};

PixelRect whole(int w, int h) {
    return {0, 0, w, h};
}

// A picture whose pixels are all different, so a misplaced one shows.
std::vector<std::uint32_t> numbered(int w, int h) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<std::uint32_t>((i * 2654435761u) & 0xFFFFFFu);
    return p;
}

TEST(SharpScaler, WholeFactorsCopyEachPixelIntoAnEqualBlock) {
    const int sw = 8, sh = 5;
    const auto source = numbered(sw, sh);
    const PictureLayout layout = layoutPicture(24 + 10, 15, sw, sh, true);  // 3 x 3, bars beside
    ASSERT_TRUE(layout.exact(sw, sh));
    Output out(34, 15, 0xABCDEF);
    SharpScaler scaler;
    scaler.setLayout(sw, sh, layout);
    const PixelRect written = scaler.scale(source, whole(sw, sh), out.pixels.data(), out.w);
    EXPECT_EQ(written, layout.frame);
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
            const int fx = x - layout.frame.x;
            if (fx < 0 || fx >= layout.frame.w) {
                ASSERT_EQ(out.at(x, y), 0xABCDEFu) << "outside the frame at " << x << "," << y;
            } else {
                ASSERT_EQ(out.at(x, y), source[static_cast<std::size_t>(y / 3) * sw + fx / 3])
                    << x << "," << y;
            }
        }
    }
}

// Rows of 320 x 200 at 960 x 720: every source row keeps a total height of
// 3.6 output rows to within a small error, where plain nearest scaling makes
// rows of 3 and 4; columns, an exact 3 times, stay unblended.
TEST(SharpScaler, EveryRowKeepsItsShareOfTheHeight) {
    const int sw = 320, sh = 200;
    std::vector<std::uint32_t> stripes(static_cast<std::size_t>(sw) * sh);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x)
            stripes[static_cast<std::size_t>(y) * sw + x] = y % 2 == 0 ? white : black;
    const PictureLayout layout = layoutPicture(960, 720, sw, sh, false);
    Output out(960, 720, 0x123456);
    SharpScaler scaler;
    scaler.setLayout(sw, sh, layout);
    scaler.scale(stripes, whole(sw, sh), out.pixels.data(), out.w);

    // The share of white in each output row tells which rows blend.
    std::vector<double> coverage(sh, 0.0);
    for (int y = 0; y < 720; ++y) {
        const std::uint32_t p = out.at(0, y);
        for (int x = 0; x < 960; ++x)
            ASSERT_EQ(out.at(x, y), p) << "a row must be one colour across at " << x << "," << y;
        ASSERT_EQ(p & 0xFF, (p >> 8) & 0xFF);
        const double whiteShare = (p & 0xFF) / 255.0;
        // An output row reads at most two neighbouring source rows.
        const int near = static_cast<int>(y / 3.6);
        int evenRow = near % 2 == 0 ? near : near + 1;
        int oddRow = near % 2 == 0 ? near + 1 : near;
        if (whiteShare > 0.999) oddRow = -1;
        if (whiteShare < 0.001) evenRow = -1;
        for (int r : {evenRow, oddRow}) {
            if (r < 0 || r >= sh) continue;
            coverage[r] += r % 2 == 0 ? whiteShare : 1.0 - whiteShare;
        }
    }
    for (int r = 1; r < sh - 1; ++r)
        EXPECT_NEAR(coverage[r], 3.6, 0.25) << "source row " << r;
}

// A drawing step changes a few pixels: scaling only the changed rectangle
// gives exactly what scaling everything again gives, and every output pixel
// that changed lies inside the rectangle reported.
TEST(SharpScaler, PartialUpdateEqualsFullUpdate) {
    const int sh = 200;
    struct Size {
        int w, h;
        bool square;
        int pictureW;
    };
    const Size sizes[] = {{960, 720, false, 320}, {1000, 750, false, 320}, {1920, 1080, false, 320},
                          {200, 150, false, 320}, {960, 720, false, 640},  {1280, 800, true, 320}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " picture " << s.pictureW);
        const int pw = s.pictureW;
        const PictureLayout layout = layoutPicture(s.w, s.h, pw, sh, s.square);
        auto before = numbered(pw, sh);
        auto after = before;
        for (int i = 0; i < 40; ++i)  // a short diagonal line
            after[static_cast<std::size_t>(60 + i) * pw + 100 + 2 * i] = white;
        after[0] ^= 1;                                      // a corner
        after[static_cast<std::size_t>(sh) * pw - 1] ^= 1;  // the other corner

        SharpScaler scaler;
        scaler.setLayout(pw, sh, layout);
        Output partial(s.w, s.h, 0x00FF00);
        scaler.scale(before, whole(pw, sh), partial.pixels.data(), s.w);
        const Output old = partial;
        // The line and both corners: all of the picture.
        const PixelRect changed{0, 0, pw, sh};
        const PixelRect written = scaler.scale(after, changed, partial.pixels.data(), s.w);

        Output full(s.w, s.h, 0x00FF00);
        scaler.scale(after, whole(pw, sh), full.pixels.data(), s.w);
        ASSERT_EQ(partial.pixels, full.pixels);
        for (int y = 0; y < s.h; ++y) {
            for (int x = 0; x < s.w; ++x) {
                if (old.at(x, y) == full.at(x, y)) continue;
                ASSERT_TRUE(x >= written.x && x < written.x + written.w && y >= written.y &&
                            y < written.y + written.h)
                    << x << "," << y;
            }
        }

        // Only the line this time: a small rectangle, still the same result.
        auto third = after;
        for (int i = 0; i < 40; ++i)
            third[static_cast<std::size_t>(60 + i) * pw + 100 + 2 * i] = black;
        const PixelRect line{100, 60, 79, 40};
        const PixelRect small = scaler.scale(third, line, partial.pixels.data(), s.w);
        EXPECT_LT(static_cast<long>(small.w) * small.h, static_cast<long>(s.w) * s.h / 4);
        scaler.scale(third, whole(pw, sh), full.pixels.data(), s.w);
        ASSERT_EQ(partial.pixels, full.pixels);
    }
}

TEST(SharpScaler, NothingChangedWritesNothing) {
    const auto source = numbered(320, 200);
    SharpScaler scaler;
    scaler.setLayout(320, 200, layoutPicture(960, 720, 320, 200, false));
    Output out(960, 720, 0x010203);
    EXPECT_EQ(scaler.scale(source, PixelRect{}, out.pixels.data(), out.w), PixelRect{});
    EXPECT_EQ(out.pixels, Output(960, 720, 0x010203).pixels);
}

}  // namespace

}  // namespace linefigs
