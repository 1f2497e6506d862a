#pragma once

// What a frame last showed of the screen besides its pixels: the frame's
// size, the screen's width (its mode) and the colours. When any of them
// changes, what the frame holds is stale and it is painted whole.

#include <array>
#include <cstdint>

#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

struct ShownLook {
    int frameW = -1;  // -1: nothing shown yet
    int frameH = -1;
    int width = -1;
    std::uint32_t border = 0;
    std::array<std::uint32_t, 4> colours{};

    // Whether `screen` in a frame of w x h must be painted whole: when asked
    // (`whole`) or when any of the above changed. A whole paint is noted.
    bool update(const Screen& screen, bool whole, int w, int h) {
        const int nowWidth = screen.width();
        const std::uint32_t nowBorder = rgbOf(borderRgbi(screen));
        const std::array<std::uint32_t, 4> nowColours = colourNumberRgb(screen);
        whole = whole || w != frameW || h != frameH || nowWidth != width || nowBorder != border ||
                (nowWidth > 0 && nowColours != colours);
        if (whole) {
            frameW = w;
            frameH = h;
            width = nowWidth;
            border = nowBorder;
            colours = nowColours;
        }
        return whole;
    }
};

}  // namespace linefigs
