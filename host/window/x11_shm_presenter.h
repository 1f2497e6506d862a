#pragma once

// The picture scaled on the processor into an image whose memory the X server
// shares with us: a present puts the rectangles that changed straight from
// that memory and flushes, on SDL's own connection, without waiting for a
// reply. SDL's window surface does the same but waits for a round trip on
// every present, a second wake of the process each frame.

#include <memory>

#include "host/window/window_presenter.h"

struct SDL_Window;

namespace linefigs {

// nullptr when the window is not an X window, the X server shares no memory
// with this process (it runs on another machine, or lacks the extension), or
// the window's pixels are not 0x00RRGGBB in 32 bits; the caller then presents
// another way.
std::unique_ptr<WindowPresenter> makeX11ShmPresenter(SDL_Window* window, bool squarePixels);

}  // namespace linefigs
