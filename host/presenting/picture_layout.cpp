/*
 * Integer arithmetic that fits the picture's shape into an output, picks a window size to start
 * with, and picks a screenshot scale. The frame is fitted by cross-multiplying, so floating point
 * never decides a size.
 */
#include "host/presenting/picture_layout.h"

#include <algorithm>

namespace linefigs {

namespace {
constexpr int baseWidth = 320;
// A window picked to fit leaves this share of the usable area for the
// title bar, panels and the like.
constexpr int fitPercent = 90;
}  // namespace

PictureShape pictureShape(bool squarePixels) {
    return squarePixels ? PictureShape{16, 10} : PictureShape{4, 3};
}

PictureLayout layoutPicture(int outputW, int outputH, int pictureW, int pictureH,
                            bool squarePixels) {
    PictureLayout layout;
    if (outputW <= 0 || outputH <= 0 || pictureW <= 0 || pictureH <= 0) return layout;
    const PictureShape shape = pictureShape(squarePixels);
    // Compare outputW / outputH with shape.w / shape.h without rounding.
    int w = outputW;
    int h = outputH;
    // The output is wider than the shape, so the height is kept and the width follows, rounded to
    // nearest by doubling. At 4:3, 1920 x 1080 compares 5760 with 4320 and gives a frame 1440
    // wide, 240 from the left.
    if (static_cast<long long>(outputW) * shape.h > static_cast<long long>(outputH) * shape.w) {
        w = static_cast<int>((static_cast<long long>(outputH) * shape.w * 2 + shape.h) /
                             (2 * shape.h));
    } else {
        h = static_cast<int>((static_cast<long long>(outputW) * shape.h * 2 + shape.w) /
                             (2 * shape.w));
    }
    w = std::clamp(w, 1, outputW);
    h = std::clamp(h, 1, outputH);
    layout.frame = {(outputW - w) / 2, (outputH - h) / 2, w, h};
    // Rounded down, so the linear pass only has to enlarge: 1440 x 1080 from 320 x 200 gives 4 and
    // 5, a prescaled picture of 1280 x 1000.
    layout.prescaleX = std::max(1, w / pictureW);
    layout.prescaleY = std::max(1, h / pictureH);
    return layout;
}

WindowSize startWindowSize(int scale, bool squarePixels, int usableW, int usableH) {
    const PictureShape shape = pictureShape(squarePixels);
    const int unitH = baseWidth * shape.h / shape.w;  // 240 or 200
    if (scale <= 0) {
        // At 4:3, a usable 1920 x 1080 leaves 1728 x 972, room for scale 4.
        const int roomW = usableW * fitPercent / 100;
        const int roomH = usableH * fitPercent / 100;
        scale = std::max(1, std::min(roomW / baseWidth, roomH / unitH));
    }
    return {baseWidth * scale, unitH * scale};
}

int shownOutputScale(int frameW, int frameH) {
    constexpr int least = 2;
    constexpr int most = 10;
    const int fits = std::min(frameW / 320, frameH / 240);
    return std::clamp(fits, least, most);
}

}  // namespace linefigs
