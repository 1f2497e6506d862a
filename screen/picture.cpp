#include "screen/picture.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "screen/screen.h"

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
            if (k == 0) return select.background;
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

void renderRgb(const Screen& screen, std::span<std::uint32_t> out) {
    if (screen.mode() == ScreenMode::Text) return;
    // Pixels hold 0-3, so four resolved colours cover every value.
    std::array<std::uint32_t, 4> rgb{};
    for (std::uint8_t number = 0; number < rgb.size(); ++number) {
        rgb[number] = rgbOf(rgbiOfColour(screen, number));
    }
    const std::size_t count =
        std::min(out.size(), static_cast<std::size_t>(screen.width()) * Screen::height);
    const std::uint8_t* pixels = screen.pixels();
    std::transform(pixels, pixels + count, out.begin(),
                   [&rgb](std::uint8_t number) { return rgb[number & 3u]; });
}
