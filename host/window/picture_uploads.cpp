/*
 * Keeps the converted picture beside the colour numbers it came from, so an update converts and
 * reports just the tiles whose numbers differ.
 */
#include "host/window/picture_uploads.h"

#include <algorithm>

#include "host/presenting/changed_tiles.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

std::span<const PixelRect> PictureUploads::update(const Screen& screen, bool whole) {
    const int width = screen.width();
    const std::array<std::uint32_t, 4> colours = colourNumberRgb(screen);
    const std::size_t count = static_cast<std::size_t>(width) * Screen::height;
    const std::span<const std::uint8_t> now(screen.pixels(), count);
    // New colours can leave the numbers in shown_ unchanged, so comparing tiles would miss them; a
    // new width changes the row length the comparison relies on.
    if (whole || width != width_ || colours != colours_) {
        width_ = width;
        colours_ = colours;
        shown_.assign(now.begin(), now.end());
        rgb_.resize(count);
        renderRgb(screen, rgb_);
        changed_.assign(1, PixelRect{0, 0, width, Screen::height});
        if (width == 0) changed_.clear();
        return changed_;
    }
    changedTiles(shown_, now, width, Screen::height, changed_);
    for (const PixelRect& run : changed_) {
        renderRgbRect(screen, rgb_, run.x, run.y, run.w, run.h);
        // Without this copy the same tiles would count as changed again at the next update.
        for (int y = run.y; y < run.y + run.h; ++y) {
            // At width 320, y 2 and run.x 16 give index 656.
            const std::size_t first = static_cast<std::size_t>(y) * width + run.x;
            std::copy_n(now.begin() + static_cast<std::ptrdiff_t>(first), run.w,
                        shown_.begin() + static_cast<std::ptrdiff_t>(first));
        }
    }
    return changed_;
}

}  // namespace linefigs
