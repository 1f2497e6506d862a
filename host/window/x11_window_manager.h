#pragma once

struct SDL_Window;

namespace linefigs {

// Whether something can grant `window` full screen: on X11, a window manager
// that says so on the root window (_NET_SUPPORTING_WM_CHECK, still there);
// elsewhere (Wayland, Windows) the compositor always can.
bool fullscreenCanBeGranted(SDL_Window* window);

}  // namespace linefigs
