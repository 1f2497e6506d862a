#include "host/presenting/block_fills.h"

#include <algorithm>
#include <span>

#include "host/presenting/changed_tiles.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

int BlockFills::start(int i, int picture, int frame) {
    // The first frame pixel o whose centre, (o + 0.5) * picture / frame,
    // falls in picture pixel i or later.
    const long long numerator = 2LL * i * frame - picture;
    if (numerator <= 0) return 0;
    const long long denominator = 2LL * picture;
    return static_cast<int>((numerator + denominator - 1) / denominator);
}

void BlockFills::fillRun(int x, int y, int w, std::uint8_t colour) {
    const PixelRect& frame = layout_.frame;
    const int x0 = start(x, look_.width, frame.w);
    const int x1 = start(x + w, look_.width, frame.w);
    const int y0 = start(y, Screen::height, frame.h);
    const int y1 = start(y + 1, Screen::height, frame.h);
    if (x0 >= x1 || y0 >= y1) return;  // a frame smaller than the picture drops it
    std::vector<PixelRect>& fills = fills_[colour & 3u];
    const PixelRect block{frame.x + x0, frame.y + y0, x1 - x0, y1 - y0};
    // The same columns on the row above: one taller block (a vertical line,
    // or a whole picture's plain columns).
    if (!fills.empty()) {
        PixelRect& last = fills.back();
        if (last.x == block.x && last.w == block.w && last.y + last.h == block.y) {
            last.h += block.h;
            return;
        }
    }
    fills.push_back(block);
}

bool BlockFills::update(const Screen& screen, bool whole, int frameW, int frameH) {
    for (auto& fills : fills_)
        fills.clear();
    const int width = screen.width();
    whole_ = look_.update(screen, whole, frameW, frameH);
    if (!whole_ && width == 0) return false;  // the text mode's black stays
    const std::size_t count = static_cast<std::size_t>(width) * Screen::height;
    const std::span<const std::uint8_t> now(screen.pixels(), count);
    if (whole_) {
        layout_ = width == 0 ? PictureLayout{}
                             : layoutPicture(frameW, frameH, width, Screen::height, squarePixels_);
        if (width == 0) return true;
        shown_.assign(now.begin(), now.end());
        // The whole picture in colour 0, then the runs of the others on it.
        fills_[0].push_back(layout_.frame);
        for (int y = 0; y < Screen::height; ++y) {
            const std::uint8_t* row = now.data() + static_cast<std::size_t>(y) * width;
            int x = 0;
            while (x < width) {
                const std::uint8_t colour = row[x] & 3u;
                const int first = x;
                while (x < width && (row[x] & 3u) == colour)
                    ++x;
                if (colour != 0) fillRun(first, y, x - first, colour);
            }
        }
        return true;
    }
    changedTiles(shown_, now, width, Screen::height, changed_);
    for (const PixelRect& run : changed_) {
        for (int y = run.y; y < run.y + run.h; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * width;
            std::uint8_t* before = shown_.data() + row;
            const std::uint8_t* after = now.data() + row;
            const int end = run.x + run.w;
            int x = run.x;
            while (x < end) {
                if (before[x] == after[x]) {
                    ++x;
                    continue;
                }
                // A run of one colour from a changed pixel, through the
                // pixels of that colour after it, changed or not.
                const std::uint8_t colour = after[x] & 3u;
                const int first = x;
                while (x < end && (after[x] & 3u) == colour) {
                    before[x] = after[x];
                    ++x;
                }
                fillRun(first, y, x - first, colour);
            }
        }
    }
    return std::any_of(fills_.begin(), fills_.end(), [](const auto& f) { return !f.empty(); });
}

}  // namespace linefigs
