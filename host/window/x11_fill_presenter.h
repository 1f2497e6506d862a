#pragma once

// The picture drawn by the X server itself as solid blocks (block_fills.h):
// a present sends the blocks of the pixels that changed, one request per
// colour, and the server fills them. Neither side paints or copies a
// scaled picture, so a large screen costs about what a small one does; the
// blocks are those of nearest scaling, not the sharp scaler's blends. For
// the screensaver, which nobody looks at closely and which must cost little.

#include <memory>

#include "host/window/window_presenter.h"

struct SDL_Window;

namespace linefigs {

// nullptr when the window is not an X window or its pixels are not
// 0x00RRGGBB in 24 or 32 bits; the caller then presents another way.
std::unique_ptr<WindowPresenter> makeX11FillPresenter(SDL_Window* window, bool squarePixels);

}  // namespace linefigs
