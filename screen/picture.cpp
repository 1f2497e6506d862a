/*
 * Turns the colour numbers a screen stores into 0x00RRGGBB values. Each number goes through the
 * mode and colour select to an RGBI value, then through the shade table; the renderers do this
 * once for the four possible numbers and then only look pixels up. Nothing is kept between calls,
 * so a changed palette shows at the next render.
 */
#include "screen/picture.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "screen/screen.h"

namespace linefigs {

namespace {

// Brown is the one shade that is not a plain mix: the monitor halves its
// green, so it is AA5500 rather than dark yellow.
constexpr std::array<std::uint32_t, 16> shades = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

constexpr std::uint8_t black = 0;
constexpr std::uint8_t white = 15;

}  // namespace

std::uint32_t rgbOf(std::uint8_t rgbi) {
    return shades[rgbi & 0x0Fu];
}

std::uint8_t rgbiOfColour(const Screen& screen, std::uint8_t colourNumber) {
    switch (screen.mode()) {
        case ScreenMode::FourColour: {
            const ColourSelect select = screen.colourSelect();
            const unsigned k = colourNumber & 3u;
            // Number 0 shows the background as it is; palette and intensity act on 1-3 alone.
            if (k == 0) return select.background;
            // The palette bit picks the even or odd member of a pair: number 2 in palette 1,
            // intensified, is 4 + 1 + 8 = 13, shown as FF55FF.
            return static_cast<std::uint8_t>(2 * k + (select.palette & 1u) +
                                             (select.intensified ? 8 : 0));
        }
        case ScreenMode::TwoColour:
            return (colourNumber & 1u) != 0 ? white : black;
        case ScreenMode::Text:
            break;
    }
    return black;
}

std::uint8_t borderRgbi(const Screen& screen) {
    return screen.mode() == ScreenMode::FourColour ? screen.colourSelect().background : black;
}

// Pixels hold 0-3, so four resolved colours cover every value.
std::array<std::uint32_t, 4> colourNumberRgb(const Screen& screen) {
    std::array<std::uint32_t, 4> rgb{};
    for (std::size_t number = 0; number < rgb.size(); ++number) {
        rgb[number] = rgbOf(rgbiOfColour(screen, static_cast<std::uint8_t>(number)));
    }
    return rgb;
}

void renderRgb(const Screen& screen, std::span<std::uint32_t> out) {
    if (screen.mode() == ScreenMode::Text) return;
    const std::array<std::uint32_t, 4> rgb = colourNumberRgb(screen);
    const std::size_t count =
        std::min(out.size(), static_cast<std::size_t>(screen.width()) * Screen::height);
    const std::uint8_t* pixels = screen.pixels();
    std::transform(pixels, pixels + count, out.begin(),
                   [&rgb](std::uint8_t number) { return rgb[number & 3u]; });
}

void renderRgbRect(const Screen& screen, std::span<std::uint32_t> out, int x, int y, int w, int h) {
    if (screen.mode() == ScreenMode::Text) return;
    const int width = screen.width();
    const int x0 = std::max(x, 0);
    const int x1 = std::min(x + w, width);
    const int y0 = std::max(y, 0);
    // Rows stop at the last one that fits whole in `out`: 1000 values at width 320 hold 3. The
    // text mode, whose width is 0, must have returned before this division.
    const int y1 = std::min({y + h, Screen::height, static_cast<int>(out.size() / width)});
    // With no columns left the transform's end could lie before its start; an empty row range
    // merely skips the loop.
    if (x0 >= x1) return;
    const std::array<std::uint32_t, 4> rgb = colourNumberRgb(screen);
    for (int row = y0; row < y1; ++row) {
        const std::size_t start = static_cast<std::size_t>(row) * width + x0;
        const std::uint8_t* pixels = screen.pixels() + start;
        std::transform(pixels, pixels + (x1 - x0), out.begin() + static_cast<std::ptrdiff_t>(start),
                       [&rgb](std::uint8_t number) { return rgb[number & 3u]; });
    }
}

}  // namespace linefigs
