#pragma once

// The picture scaled on the processor into the window's own surface, and only
// what changed since the last present scaled and sent.

#include <memory>

#include "host/window/window_presenter.h"

struct SDL_Window;

namespace linefigs {

std::unique_ptr<WindowPresenter> makeSurfacePresenter(SDL_Window* window, bool squarePixels);

}  // namespace linefigs
