/*
 * Decodes the text sixelImage writes with a small painter and compares every pixel with the source
 * picture. The painter follows the text as a terminal would: registers are defined, a colour is
 * chosen, and six-row bands are filled from left to right, colour over colour. Sixel registers
 * hold whole per cents, so the expected colours go through the same rounding before they are
 * compared.
 */
#include "host/terminal/sixel_image.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace linefigs {

namespace {
// Paints a sixel image as a terminal does; unpainted pixels stay 0xff000000.
struct Painted {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

Painted paint(const std::string& s) {
    Painted p;
    EXPECT_EQ(s.substr(0, 8), "\x1bP0;1;0q");
    EXPECT_EQ(s.substr(s.size() - 2), "\x1b\\");
    std::size_t i = 8;
    const auto number = [&] {
        int n = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) != 0)
            n = n * 10 + (s[i++] - '0');
        return n;
    };
    EXPECT_EQ(s[i++], '"');
    // The first two numbers are the pixel aspect ratio and play no part here.
    number();
    ++i;
    number();
    ++i;
    p.width = number();
    ++i;
    p.height = number();
    p.pixels.assign(static_cast<std::size_t>(p.width) * p.height, 0xff000000u);
    std::map<int, std::uint32_t> registers;
    std::uint32_t colour = 0;
    int x = 0;
    int band = 0;
    while (i < s.size() - 2) {
        const char c = s[i];
        if (c == '#') {
            ++i;
            const int r = number();
            if (s[i] == ';') {
                i += 3;  // ";2;"
                const int red = number();
                ++i;
                const int green = number();
                ++i;
                const int blue = number();
                const auto channel = [](int pc) {
                    return static_cast<std::uint32_t>((pc * 255 + 50) / 100);
                };
                // Defining a register does not choose it here; a later bare number after # does,
                // and at() throws if that register was never defined.
                registers[r] = (channel(red) << 16) | (channel(green) << 8) | channel(blue);
            } else {
                colour = registers.at(r);
            }
        } else if (c == '$') {
            x = 0;
            ++i;
        } else if (c == '-') {
            x = 0;
            ++band;
            ++i;
        } else {
            int repeat = 1;
            if (c == '!') {
                ++i;
                repeat = number();
            }
            // '?' (63) sets no row and '~' (126) all six; the lowest bit is the top row.
            const int bits = s[i++] - 63;
            EXPECT_TRUE(bits >= 0 && bits < 64);
            for (int k = 0; k < repeat; ++k, ++x) {
                for (int b = 0; b < 6; ++b) {
                    const int y = band * 6 + b;
                    // An unset bit leaves what an earlier colour of the same band painted, which
                    // lets one colour fill the band and others go over it.
                    if ((bits & (1 << b)) == 0) continue;
                    EXPECT_LT(x, p.width);
                    EXPECT_LT(y, p.height);
                    if (x < p.width && y < p.height)
                        p.pixels[static_cast<std::size_t>(y) * p.width + x] = colour;
                }
            }
        }
    }
    return p;
}

const std::uint32_t shades[] = {0x5555ff, 0xffffff, 0x000000, 0xff5555, 0x55ff55};

// A colour as sixel registers, in whole per cents, give it back.
std::uint32_t throughPerCents(std::uint32_t rgb) {
    std::uint32_t out = 0;
    for (const int shift : {16, 8, 0}) {
        // 85 becomes 33 per cent, (8500 + 127) / 255, and comes back as 84, (8415 + 50) / 100, so
        // an exact comparison with the source would fail.
        const std::uint32_t pc = (((rgb >> shift) & 0xffu) * 100 + 127) / 255;
        out |= ((pc * 255 + 50) / 100) << shift;
    }
    return out;
}

TEST(SixelImage, PaintsEveryPixelOfTheScaledPictureInItsColour) {
    // Whole bands, and a last band of three rows and of two, which sets no
    // row below the image.
    for (const auto& [outWidth, outHeight] :
         {std::pair{1580, 978}, {320, 198}, {213, 96}, {990, 741}, {320, 200}}) {
        std::vector<std::uint32_t> rgb(320 * 200, shades[0]);
        // A fixed seed draws the same picture in each run. Steps of one to three pixels leave
        // gaps, so runs of different lengths and lone pixels occur.
        std::mt19937 random(9);
        for (int line = 0; line < 40; ++line) {
            const int y = static_cast<int>(random() % 200);
            const std::uint32_t colour = shades[1 + random() % 4];
            for (int x = static_cast<int>(random() % 160); x < 320;
                 x += 1 + static_cast<int>(random() % 3))
                rgb[static_cast<std::size_t>(y) * 320 + x] = colour;
        }
        const Painted p = paint(sixelImage(rgb, 320, 200, outWidth, outHeight));
        // The size must match before the loops, which index the pixels by outWidth.
        ASSERT_EQ(p.width, outWidth);
        ASSERT_EQ(p.height, outHeight);
        for (int y = 0; y < outHeight; ++y) {
            for (int x = 0; x < outWidth; ++x) {
                // Each pixel takes the source pixel its place falls in, rounded down: at width
                // 1580 the last x, 1579, gives 1579 * 320 / 1580 = 319.
                const std::uint32_t expected = throughPerCents(
                    rgb[static_cast<std::size_t>(y * 200 / outHeight) * 320 + x * 320 / outWidth]);
                ASSERT_EQ(p.pixels[static_cast<std::size_t>(y) * outWidth + x], expected)
                    << outWidth << " x " << outHeight << " at " << x << "," << y;
            }
        }
    }
}

TEST(SixelImage, FlatPictureIsARunPerBand) {
    const std::vector<std::uint32_t> rgb(320 * 200, 0x5555ff);
    // 900 rows make 150 bands; the 2 added at the end is the closing ESC and backslash.
    const std::string image = sixelImage(rgb, 320, 200, 1200, 900);
    // One register, then per band "#0!1200~$-": the band filled, nothing over it.
    EXPECT_EQ(image.size(), std::string("\x1bP0;1;0q\"1;1;1200;900#0;2;33;33;100").size() +
                                150 * std::string("#0!1200~$-").size() + 2);
}
}  // namespace

}  // namespace linefigs
