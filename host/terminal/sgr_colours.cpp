#include "host/terminal/sgr_colours.h"

#include <array>
#include <cstdlib>

#include "screen/picture.h"

namespace linefigs {

namespace {
// The nearest step of the xterm 6 x 6 x 6 colour cube.
int cubeStep(std::uint32_t channel) {
    static constexpr std::array<int, 6> levels = {0, 95, 135, 175, 215, 255};
    const int c = static_cast<int>(channel & 0xffu);
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        if (std::abs(levels[i] - c) < std::abs(levels[best] - c)) best = i;
    }
    return best;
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
            // RGBI has blue in bit 0 and red in bit 2; the terminal's pens the other way.
            const int pen = ((rgbi & 4) >> 2) | (rgbi & 2) | ((rgbi & 1) << 2);
            const int base = (rgbi & 8) != 0 ? (background ? 100 : 90) : (background ? 40 : 30);
            return std::to_string(base + pen);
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

}  // namespace linefigs
