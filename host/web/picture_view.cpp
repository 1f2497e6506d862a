/*
 * Keeps a copy of the pixels last put on the page and sends only the parts that differ. A new
 * screen, width or colour selection, or a blank text screen, takes the full path through
 * showAgain; other changes are found by comparing pixels. Both paths convert into one RGBA buffer
 * laid out at the current picture's width. Placement on the page is separate and is redone when
 * that width changes or the page asks for a relayout.
 */
#include "host/web/picture_view.h"

#include <algorithm>
#include <span>

#include "host/presenting/changed_tiles.h"
#include "host/web/page.h"
#include "screen/picture.h"

namespace linefigs {

namespace {
// Before the first mode switch and after the end the screen shows text mode,
// which the program leaves blank: a black picture of the usual size.
constexpr int blankWidth = 320;
}  // namespace

PictureView::PictureView(bool squarePixels, bool oneToOne)
    : squarePixels_(squarePixels),
      oneToOne_(oneToOne),
      pixels_(static_cast<std::size_t>(Screen::maxWidth) * Screen::height),
      rgb_(pixels_.size()),
      rgba_(pixels_.size() * 4) {}

bool PictureView::show(const Screen& screen) {
    // The saved pixels can only be compared at the same width, and a new colour selection can
    // alter pixels whose stored values stay equal. Width 0 comes here on every call, so a blank
    // screen always returns true.
    if (shown_ != &screen || screen.width() != width_ || screen.width() == 0 ||
        screen.colourSelect() != colours_) {
        showAgain(screen);
        return true;
    }
    if (screen.revision() == shownRevision_) return false;
    // Stored before the comparison, so a revision that left the pixels equal is not compared
    // again.
    shownRevision_ = screen.revision();
    // A drawing step changes a few thin lines: only the tiles they cross are
    // converted and put on the page.
    const std::size_t count = static_cast<std::size_t>(width_) * Screen::height;
    const std::span<const std::uint8_t> now(screen.pixels(), count);
    changedTiles(std::span<const std::uint8_t>(pixels_.data(), count), now, width_, Screen::height,
                 runs_);
    if (runs_.empty()) return false;
    for (const PixelRect& run : runs_)
        convert(screen, run);
    // Must follow changedTiles, which needs the previous pixels to find the runs.
    std::copy(now.begin(), now.end(), pixels_.begin());
    page::showPicture(rgba_.data(), width_, Screen::height, rgbOf(borderRgbi(screen)), runs_.data(),
                      static_cast<int>(runs_.size()));
    return true;
}

void PictureView::showAgain(const Screen& screen) {
    shown_ = &screen;
    shownRevision_ = screen.revision();
    colours_ = screen.colourSelect();
    const int width = screen.width() > 0 ? screen.width() : blankWidth;
    const std::size_t count = static_cast<std::size_t>(width) * Screen::height;
    if (screen.width() > 0) {
        std::copy_n(screen.pixels(), count, pixels_.begin());
        convert(screen, {0, 0, width, Screen::height});
    } else {
        std::fill_n(rgba_.begin(), count * 4, std::uint8_t{0});
        // Zeroed bytes are transparent, so alpha is set to make the black opaque.
        for (std::size_t i = 0; i < count; ++i)
            rgba_[4 * i + 3] = 255;
    }
    const std::uint32_t border = screen.width() > 0 ? rgbOf(borderRgbi(screen)) : 0;
    // Keeps the real 0 for text mode, while pageWidth_ takes the 320 substituted for it.
    width_ = screen.width();
    if (width != pageWidth_) {
        pageWidth_ = width;
        place();
    }
    const PixelRect whole{0, 0, width, Screen::height};
    page::showPicture(rgba_.data(), width, Screen::height, border, &whole, 1);
}

void PictureView::convert(const Screen& screen, const PixelRect& rect) {
    renderRgbRect(screen, rgb_, rect.x, rect.y, rect.w, rect.h);
    const int width = screen.width();
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            // Rows are packed at the current width, not maxWidth: at width 320, x 5, y 2 gives
            // 645, so its bytes start at 2580.
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            const std::uint32_t rgb = rgb_[i];
            // ImageData wants the bytes R, G, B, A in this order.
            rgba_[4 * i] = static_cast<std::uint8_t>(rgb >> 16);
            rgba_[4 * i + 1] = static_cast<std::uint8_t>(rgb >> 8);
            rgba_[4 * i + 2] = static_cast<std::uint8_t>(rgb);
            rgba_[4 * i + 3] = 255;
        }
    }
}

void PictureView::relayout() {
    // Until the first showAgain there is no picture width to lay out.
    if (pageWidth_ > 0) place();
}

void PictureView::place() {
    const int width = pageWidth_;
    if (oneToOne_) {
        frameW_ = width;
        frameH_ = Screen::height;
        page::placePicture(0, 0, width, Screen::height, true);
        return;
    }
    const page::Room room = page::room();
    const PixelRect f = layoutPicture(room.w, room.h, width, Screen::height, squarePixels_).frame;
    frameW_ = f.w;
    frameH_ = f.h;
    page::placePicture(f.x, f.y, f.w, f.h, false);
}

}  // namespace linefigs
