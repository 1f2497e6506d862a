#include "host/terminal/sgr_colours.h"

#include <array>
#include <cstdlib>

#include "screen/picture.h"

namespace linefigs {

namespace {
// The levels of the xterm 6 x 6 x 6 colour cube.
constexpr std::array<int, 6> levels = {0, 95, 135, 175, 215, 255};

// The nearest step of the cube.
int cubeStep(std::uint32_t channel) {
    const int c = static_cast<int>(channel & 0xffu);
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        if (std::abs(levels[i] - c) < std::abs(levels[best] - c)) best = i;
    }
    return best;
}
// The terminal's pen (0-15) for an RGBI colour: RGBI has blue in bit 0 and
// red in bit 2, the pens the other way, and intensity as the upper eight.
int penOf(std::uint8_t rgbi) {
    return ((rgbi & 4) >> 2) | (rgbi & 2) | ((rgbi & 1) << 2) | (rgbi & 8);
}
}  // namespace

std::string colourParameters(ColourDepth depth, std::uint8_t rgbi, bool background) {
    const std::uint32_t c = rgbOf(rgbi);
    const std::string lead = background ? "48" : "38";
    switch (depth) {
        case ColourDepth::TrueColour:
            return lead + ";2;" + std::to_string(c >> 16) + ';' + std::to_string((c >> 8) & 0xff) +
                   ';' + std::to_string(c & 0xff);
        // The 16 lowest of 256 are the terminal's own, unknown shades: only the cube is used.
        case ColourDepth::Colours256:
            return lead + ";5;" +
                   std::to_string(16 + 36 * cubeStep(c >> 16) + 6 * cubeStep(c >> 8) + cubeStep(c));
        case ColourDepth::Colours16: {
            const int pen = penOf(rgbi);
            const int base = pen >= 8 ? (background ? 100 : 90) : (background ? 40 : 30);
            return std::to_string(base + (pen & 7));
        }
        case ColourDepth::None:
            break;
    }
    return {};
}

std::string colourSequence(ColourDepth depth, std::uint8_t rgbi, bool background) {
    const std::string parameters = colourParameters(depth, rgbi, background);
    return parameters.empty() ? parameters : "\x1b[" + parameters + "m";
}

std::uint32_t shownShade(ColourDepth depth, std::uint8_t rgbi,
                         const std::array<std::int32_t, 16>& pens) {
    const std::uint32_t c = rgbOf(rgbi);
    switch (depth) {
        case ColourDepth::Colours256:
            return static_cast<std::uint32_t>(levels[cubeStep(c >> 16)] << 16 |
                                              levels[cubeStep(c >> 8)] << 8 | levels[cubeStep(c)]);
        case ColourDepth::Colours16:
            if (const std::int32_t pen = pens[static_cast<std::size_t>(penOf(rgbi))]; pen >= 0)
                return static_cast<std::uint32_t>(pen);
            break;
        case ColourDepth::TrueColour:
        case ColourDepth::None:
            break;
    }
    return c;
}

}  // namespace linefigs
