#pragma once

// SDL 2.26 gives every Wayland window an EGL surface, unless the window is
// made for Vulkan: EGL there is Mesa, which without a graphics processor
// loads llvmpipe and LLVM (some 50 MiB, and a thread per core) for a window
// whose pixels we send ourselves (wayland_presenter.h). Such a window is made
// "for Vulkan" here, with SDL pointed at this module as the Vulkan library:
// the module answers SDL's one question (which instance extensions there
// are) and nothing else, and nothing ever asks it for a Vulkan surface.

#include <cstdint>

struct SDL_Window;

namespace linefigs {

// SDL_CreateWindow, without EGL when the video driver is Wayland's and this
// code runs from a module SDL can load; otherwise, or should that fail, as
// SDL makes it.
SDL_Window* createWindowWithoutEgl(const char* title, int x, int y, int w, int h,
                                   std::uint32_t flags);

}  // namespace linefigs
