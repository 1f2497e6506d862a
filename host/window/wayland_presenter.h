#pragma once

// The picture scaled on the processor into buffers of memory shared with the
// Wayland compositor (wl_shm), with damage for the spans that changed only.
// SDL 2.26 has no window surface of its own on Wayland and would send one
// through EGL, which without a graphics processor is Mesa's llvmpipe: a
// hundred times the processor time, for the same pixels.
//
// The buffers go to a subsurface of SDL's own surface, not to SDL's: SDL
// 2.26 damages the whole of its surface each time the compositor shows a
// frame of it, so every commit there had the compositor draw the whole window
// again. SDL's surface gets a black buffer of one point only when the size
// changes, and the subsurface passes for SDL's own (its tag and data), so SDL
// sees the pointer on it as on its window. Without subsurfaces the buffers go
// to SDL's surface.
//
// A frame goes to the compositor only once it has shown the one before
// (wl_surface.frame); a present that comes sooner waits for that, at most
// briefly, since a hidden surface is never shown and never told so.

#include <chrono>
#include <functional>
#include <memory>

#include "host/presenting/picture_layout.h"
#include "host/window/window_presenter.h"

struct SDL_Window;
struct wl_display;
struct wl_surface;

namespace linefigs {

// nullptr when the window is not a Wayland window or the compositor offers no
// shared memory in 0x00RRGGBB pixels; the caller then presents another way.
std::unique_ptr<WindowPresenter> makeWaylandPresenter(SDL_Window* window, bool squarePixels);

// How long a present waits for the compositor to show the frame before: two
// refreshes at 60 Hz. A frame later than that is not being shown at all (the
// surface is hidden), and presents go ahead without waiting until it is.
inline constexpr std::chrono::milliseconds waylandFrameWait{34};

// The size a surface is to have now: in buffer pixels, and the buffer scale
// its owner gave it (2 on an output of doubled pixels).
struct WaylandSurfaceSize {
    WindowSize pixels;
    int scale = 1;
    friend bool operator==(const WaylandSurfaceSize&, const WaylandSurfaceSize&) = default;
};

// The same on any surface of `display` whose role someone else gave it;
// `size` tells the size the surface is to have now.
std::unique_ptr<WindowPresenter> makeWaylandPresenter(
    wl_display* display, wl_surface* surface, std::function<WaylandSurfaceSize()> size,
    bool squarePixels, std::chrono::nanoseconds frameWait = waylandFrameWait);

}  // namespace linefigs
