// A plain X window for the end-to-end tests to hand to linefigs by its id:
// opened at the given place and size, its id printed once it is mapped, and
// kept until SIGTERM. It has no children that could cover what is drawn.
//
//   linefigs-test-x-window WIDTH HEIGHT X Y

#include <X11/Xlib.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace linefigs {

namespace {
volatile std::sig_atomic_t stop = 0;
extern "C" void onTerm(int) {
    stop = 1;
}
}  // namespace

}  // namespace linefigs

int main(int argc, char** argv) {
    using namespace linefigs;
    if (argc != 5) {
        std::fprintf(stderr, "usage: linefigs-test-x-window WIDTH HEIGHT X Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "linefigs-test-x-window: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(
        display, RootWindow(display, screen), std::atoi(argv[3]), std::atoi(argv[4]),
        static_cast<unsigned>(std::atoi(argv[1])), static_cast<unsigned>(std::atoi(argv[2])), 0,
        BlackPixel(display, screen), BlackPixel(display, screen));
    XSelectInput(display, window, StructureNotifyMask);
    XMapWindow(display, window);
    for (XEvent event; XNextEvent(display, &event) == 0 && event.type != MapNotify;) {
    }
    std::printf("%lu\n", window);
    std::fflush(stdout);
    std::signal(SIGTERM, onTerm);
    while (stop == 0)
        pause();
    XCloseDisplay(display);
    return 0;
}
