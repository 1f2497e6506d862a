/*
 * Draws the screen into an X window as solid rectangles that the server fills. The factory borrows
 * the display and window from SDL and hands out a presenter only once fitWindow has accepted the
 * pixel format and stored a size. Each present has BlockFills work out rectangles for that size,
 * then sends the border where needed and one request per colour that has rectangles.
 */
#include "host/window/x11_fill_presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

#include "host/presenting/block_fills.h"
#include "host/presenting/picture_layout.h"

namespace linefigs {

namespace {
// Colours go to XSetForeground as raw pixel values, with no colour allocated at the server, so
// red, green and blue must sit in exactly these bits: 0xFF0000 has to mean red.
bool zeroRgb(const Visual* visual, int depth) {
    return visual != nullptr && (depth == 24 || depth == 32) && visual->red_mask == 0xFF0000 &&
           visual->green_mask == 0x00FF00 && visual->blue_mask == 0x0000FF;
}

// X rectangles hold 16-bit numbers and the casts check nothing: positions must stay within 32767
// and sizes within 65535.
XRectangle xRectangle(const PixelRect& r) {
    return {static_cast<short>(r.x), static_cast<short>(r.y), static_cast<unsigned short>(r.w),
            static_cast<unsigned short>(r.h)};
}

class X11FillPresenter final : public WindowPresenter {
  public:
    X11FillPresenter(Display* display, Window window, bool squarePixels)
        : display_(display),
          window_(window),
          blocks_(squarePixels),
          gc_(XCreateGC(display, window, 0, nullptr)) {}

    ~X11FillPresenter() override {
        // Only the graphics context is owned here; the connection is SDL's and must still be open
        // when this runs.
        XFreeGC(display_, gc_);
        XFlush(display_);
    }
    X11FillPresenter(const X11FillPresenter&) = delete;
    X11FillPresenter& operator=(const X11FillPresenter&) = delete;

    // The window's size now; false when its pixels are not 0x00RRGGBB.
    bool fitWindow() {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window_, &attributes) == 0) return false;
        if (!zeroRgb(attributes.visual, attributes.depth)) return false;
        width_ = attributes.width;
        height_ = attributes.height;
        return true;
    }

    void present(const Screen& screen, bool whole) override {
        // Exposed or resized: the window may have another size now.
        if (whole && !fitWindow()) return;
        if (!blocks_.update(screen, whole, width_, height_)) return;
        if (blocks_.whole()) fillBorder(blocks_.layout().frame);
        for (int colour = 0; colour < 4; ++colour) {
            const std::vector<PixelRect>& fills = blocks_.fills(colour);
            if (fills.empty()) continue;
            rects_.clear();
            for (const PixelRect& r : fills)
                rects_.push_back(xRectangle(r));
            XSetForeground(display_, gc_, blocks_.colours()[static_cast<std::size_t>(colour)]);
            XFillRectangles(display_, window_, gc_, rects_.data(), static_cast<int>(rects_.size()));
        }
        // Xlib buffers requests, so without the flush the fills could stay unsent until something
        // else uses the connection.
        XFlush(display_);
    }

  private:
    // Everything but `picture` in the border's colour.
    void fillBorder(const PixelRect& picture) {
        rects_.clear();
        if (picture.w <= 0 || picture.h <= 0) {
            rects_.push_back(xRectangle({0, 0, width_, height_}));
        } else {
            // Top and bottom strips span the full width, the sides only the picture's height, so
            // none overlap. A picture at 80,60 of 640x480 in an 800x600 window leaves strips 60
            // high above and below, and 80 wide at each side.
            const PixelRect parts[] = {
                {0, 0, width_, picture.y},
                {0, picture.y + picture.h, width_, height_ - picture.y - picture.h},
                {0, picture.y, picture.x, picture.h},
                {picture.x + picture.w, picture.y, width_ - picture.x - picture.w, picture.h}};
            for (const PixelRect& p : parts) {
                if (p.w > 0 && p.h > 0) rects_.push_back(xRectangle(p));
            }
        }
        if (rects_.empty()) return;
        XSetForeground(display_, gc_, blocks_.border());
        XFillRectangles(display_, window_, gc_, rects_.data(), static_cast<int>(rects_.size()));
    }

    Display* display_;
    Window window_;
    BlockFills blocks_;
    GC gc_;
    int width_ = 0;
    int height_ = 0;
    std::vector<XRectangle> rects_;
};
}  // namespace

std::unique_ptr<WindowPresenter> makeX11FillPresenter(SDL_Window* window, bool squarePixels) {
    SDL_SysWMinfo info{};
    // SDL reads this version to know which layout of the struct the caller expects, so it is set
    // before the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    auto presenter = std::make_unique<X11FillPresenter>(info.info.x11.display, info.info.x11.window,
                                                        squarePixels);
    if (!presenter->fitWindow()) return nullptr;
    return presenter;
}

}  // namespace linefigs
