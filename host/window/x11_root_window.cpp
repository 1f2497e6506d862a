#include "host/window/x11_root_window.h"

#include <X11/Xlib.h>

namespace linefigs {

std::uint64_t rootWindowId(std::string& why) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        why = "cannot open the X display";
        return 0;
    }
    const std::uint64_t root = DefaultRootWindow(display);
    XCloseDisplay(display);
    return root;
}

}  // namespace linefigs
