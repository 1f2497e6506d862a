/*
 * Paints the screen straight into the window's SDL surface and has SDL send just the rectangles
 * that the painter reports as written. A surface that cannot be had or locked skips the frame
 * before the painter is called.
 */
#include "host/window/surface_presenter.h"

#include <SDL.h>

#include <span>
#include <vector>

#include "host/window/frame_painter.h"

namespace linefigs {

namespace {
class SurfacePresenter final : public WindowPresenter {
  public:
    SurfacePresenter(SDL_Window* window, bool squarePixels)
        : window_(window), painter_(squarePixels) {}

    void present(const Screen& screen, bool whole) override {
        // Fetched for each frame, since a resize makes SDL's earlier surface invalid.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) return;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        // The pitch is in bytes and the pixels take four each, so a pitch of 2560 is passed as a
        // row of 640 pixels.
        const std::span<const PixelRect> written =
            painter_.paint(screen, whole, static_cast<std::uint32_t*>(surface->pixels), surface->w,
                           surface->h, surface->pitch / 4);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (written.empty()) return;
        // Clearing keeps the vector's memory for the next frame.
        rects_.clear();
        for (const PixelRect& r : written)
            rects_.push_back({r.x, r.y, r.w, r.h});
        SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    }

  private:
    SDL_Window* window_;
    FramePainter painter_;
    std::vector<SDL_Rect> rects_;
};
}  // namespace

std::unique_ptr<WindowPresenter> makeSurfacePresenter(SDL_Window* window, bool squarePixels) {
    return std::make_unique<SurfacePresenter>(window, squarePixels);
}

}  // namespace linefigs
