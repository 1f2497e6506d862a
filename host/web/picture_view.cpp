#include "host/web/picture_view.h"

#include "host/web/page.h"
#include "host/window/picture_layout.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace {
// Before the first mode switch and after the end the screen shows text mode,
// which the program leaves blank: a black picture of the usual size.
constexpr int blankWidth = 320;
}  // namespace

PictureView::PictureView(bool squarePixels, bool oneToOne)
    : squarePixels_(squarePixels),
      oneToOne_(oneToOne),
      rgb_(static_cast<std::size_t>(Screen::maxWidth) * Screen::height),
      rgba_(rgb_.size() * 4) {}

void PictureView::show(const Screen& screen) {
    if (shown_ == &screen && screen.revision() == shownRevision_) return;
    showAgain(screen);
}

void PictureView::showAgain(const Screen& screen) {
    shown_ = &screen;
    shownRevision_ = screen.revision();
    const int width = screen.width() > 0 ? screen.width() : blankWidth;
    const std::size_t count = static_cast<std::size_t>(width) * Screen::height;
    if (screen.width() > 0) {
        renderRgb(screen, rgb_);
    } else {
        std::fill_n(rgb_.begin(), count, 0u);
    }
    // ImageData wants the bytes R, G, B, A in this order.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t rgb = rgb_[i];
        rgba_[4 * i] = static_cast<std::uint8_t>(rgb >> 16);
        rgba_[4 * i + 1] = static_cast<std::uint8_t>(rgb >> 8);
        rgba_[4 * i + 2] = static_cast<std::uint8_t>(rgb);
        rgba_[4 * i + 3] = 255;
    }
    const std::uint32_t border = screen.width() > 0 ? rgbOf(borderRgbi(screen)) : 0;
    if (width != width_) {
        width_ = width;
        place();
    }
    page::showPicture(rgba_.data(), width, Screen::height, border);
}

void PictureView::relayout() {
    if (width_ > 0) place();
}

void PictureView::place() {
    if (oneToOne_) {
        page::placePicture(0, 0, width_, Screen::height, width_, Screen::height, true);
        return;
    }
    const page::Room room = page::room();
    const PictureLayout layout =
        layoutPicture(room.w, room.h, width_, Screen::height, squarePixels_);
    const PixelRect& f = layout.frame;
    page::placePicture(f.x, f.y, f.w, f.h, width_ * layout.prescaleX,
                       Screen::height * layout.prescaleY, false);
}
