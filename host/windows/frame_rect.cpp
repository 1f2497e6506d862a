#include "host/windows/frame_rect.h"

#include <cstdint>

namespace linefigs {

namespace {
// Edge `at` of `size` picture pixels, in a span of `span` frame pixels.
int edgeOf(int at, int size, int span) {
    return static_cast<int>(static_cast<std::int64_t>(at) * span / size);
}
}  // namespace

PixelRect frameRectOf(const PixelRect& part, const PixelRect& frame, int pictureW, int pictureH) {
    if (pictureW <= 0 || pictureH <= 0) return {};
    const int left = edgeOf(part.x, pictureW, frame.w);
    const int right = edgeOf(part.x + part.w, pictureW, frame.w);
    const int top = edgeOf(part.y, pictureH, frame.h);
    const int bottom = edgeOf(part.y + part.h, pictureH, frame.h);
    return {frame.x + left, frame.y + top, right - left, bottom - top};
}

}  // namespace linefigs
