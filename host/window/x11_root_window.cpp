#include "host/window/x11_root_window.h"

#include <X11/Xlib.h>

namespace linefigs {

namespace {
int ignoreRefusal(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}
}  // namespace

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

WindowLookup lookUpWindow(std::uint64_t id) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return WindowLookup::NoDisplay;
    // The refusal of a window that is not there is the answer, not a fault.
    const XErrorHandler previous = XSetErrorHandler(ignoreRefusal);
    XWindowAttributes attributes{};
    const Status found = XGetWindowAttributes(display, static_cast<Window>(id), &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found != 0 ? WindowLookup::Exists : WindowLookup::Missing;
}

}  // namespace linefigs
