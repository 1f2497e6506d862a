#include "host/window/x11_window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace linefigs {

namespace {
// The window named by `owner`'s _NET_SUPPORTING_WM_CHECK, or None.
Window checkWindowOf(Display* display, Window owner, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, owner, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
        named = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return named;
}
}  // namespace

bool fullscreenCanBeGranted(SDL_Window* window) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    const Window named = checkWindowOf(display, DefaultRootWindow(display), check);
    // A window manager that ended leaves the root's property behind; its own
    // window, which names itself, goes with it.
    return named != None && checkWindowOf(display, named, check) == named;
}

}  // namespace linefigs
