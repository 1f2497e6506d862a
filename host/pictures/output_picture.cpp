/*
 * Produces the pixels of a picture file, either at the screen's own size or enlarged to a multiple
 * of 320 x 240. OutputScaler fixes its size and layout when constructed, then converts one changed
 * rectangle per call: a clipped copy for scale 0, SharpScaler otherwise. outputPicture renders a
 * whole screen and sends it through the same path once.
 */
#include "host/pictures/output_picture.h"

#include <algorithm>
#include <cstring>

#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
constexpr int baseWidth = 320;
constexpr int baseHeight = 240;
}  // namespace

OutputSize outputSize(int sourceWidth, int scale) {
    if (scale <= 0) return {sourceWidth, Screen::height};
    return {baseWidth * scale, baseHeight * scale};
}

OutputScaler::OutputScaler(int sourceWidth, int scale)
    : sourceWidth_(sourceWidth), scale_(scale), size_(outputSize(sourceWidth, scale)) {
    if (scale_ > 0) {
        // The output is itself 4:3, so the frame fills it with no border and scaling writes every
        // pixel of a fully changed picture.
        scaler_.setLayout(sourceWidth, Screen::height,
                          layoutPicture(size_.w, size_.h, sourceWidth, Screen::height, false));
    }
}

PixelRect OutputScaler::scale(std::span<const std::uint32_t> source, PixelRect changed,
                              std::uint32_t* out) {
    if (scale_ > 0) return scaler_.scale(source, changed, out, size_.w);
    // The screen's own size: the changed pixels as they are.
    const int left = std::max(changed.x, 0);
    const int top = std::max(changed.y, 0);
    const int right = std::min(changed.x + changed.w, sourceWidth_);
    const int bottom = std::min(changed.y + changed.h, Screen::height);
    // A rectangle wholly outside the picture gives an empty result and leaves `out` untouched.
    if (left >= right || top >= bottom) return {};
    for (int y = top; y < bottom; ++y) {
        // Source and output share this offset, since at scale 0 both rows are sourceWidth_ pixels
        // long.
        const std::size_t row = static_cast<std::size_t>(y) * sourceWidth_;
        std::memcpy(out + row + left, source.data() + row + left,
                    static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
    }
    return {left, top, right - left, bottom - top};
}

std::vector<std::uint32_t> outputPicture(const Screen& screen, int scale) {
    if (screen.mode() == ScreenMode::Text) return {};
    const int width = screen.width();
    std::vector<std::uint32_t> source(static_cast<std::size_t>(width) * Screen::height);
    renderRgb(screen, source);
    if (scale <= 0) return source;
    OutputScaler scaler(width, scale);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(scaler.size().w) * scaler.size().h);
    // The new buffer holds no picture yet, so the whole source is passed as changed.
    scaler.scale(source, {0, 0, width, Screen::height}, out.data());
    return out;
}

}  // namespace linefigs
