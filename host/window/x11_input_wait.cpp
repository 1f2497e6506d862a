#include "host/window/x11_input_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cerrno>
#include <ctime>
#include <thread>

namespace linefigs {

X11InputWait::X11InputWait(SDL_Window* window) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        display_ = info.info.x11.display;
}

bool X11InputWait::sleepUntil(Clock::time_point until) const {
    if (display_ == nullptr) {
        std::this_thread::sleep_until(until);
        return true;
    }
    auto* display = static_cast<Display*>(display_);
    // Xlib may have read events off the connection already (while waiting
    // for a reply); those would never make it readable again.
    if (XEventsQueued(display, QueuedAlready) > 0) return true;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    const auto now = Clock::now();
    const auto left = until > now ? until - now : Clock::duration::zero();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    const timespec timeout{static_cast<std::time_t>(seconds.count()),
                           static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
    // A signal ends the sleep too; the caller looks at what it noted.
    const int ready = ppoll(&connection, 1, &timeout, nullptr);
    return ready > 0 || (ready < 0 && errno == EINTR);
}

}  // namespace linefigs
