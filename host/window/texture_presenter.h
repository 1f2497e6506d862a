#pragma once

// The picture as one small texture of screen pixels that an SDL renderer
// scales into the window: enlarged by whole factors, then smoothly by the
// last fraction.

#include <memory>

#include "host/window/window_presenter.h"

struct SDL_Renderer;

namespace linefigs {

// Takes `renderer` over and destroys it with the presenter.
std::unique_ptr<WindowPresenter> makeTexturePresenter(SDL_Renderer* renderer, bool squarePixels);

}  // namespace linefigs
