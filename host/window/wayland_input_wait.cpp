#include "host/window/wayland_input_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <iostream>

namespace linefigs {

namespace {
// Shorter than a second, so one timespec field holds it.
constexpr std::chrono::milliseconds unwatchedSleep{20};
}  // namespace

std::optional<WaylandInputWait> WaylandInputWait::forWindow(SDL_Window* window) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND)
        return std::nullopt;
    return WaylandInputWait(info.info.wl.display);
}

bool WaylandInputWait::sleepUntil(Clock::time_point until) const {
    // The compositor answers every present twice (the buffer before is let go,
    // the frame was shown), each answer a wake of its own if the connection is
    // watched. A sleep no longer than a frame just sleeps: a key then waits
    // for its end at most, and what came meanwhile is read after it.
    const auto now = Clock::now();
    if (until > now && until - now <= unwatchedSleep) {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(until - now);
        const timespec timeout{0, static_cast<long>(left.count())};
        if (ppoll(nullptr, 0, &timeout, nullptr) < 0 && errno == EINTR) return true;
        until = Clock::now();
    }
    for (;;) {
        // Fails when SDL's queue holds events read before (while SDL waited
        // for a reply, or the presenter read the connection).
        if (wl_display_prepare_read(display_) != 0) return true;
        wl_display_flush(display_);
        const auto now = Clock::now();
        const auto left = until > now ? until - now : Clock::duration::zero();
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec timeout{static_cast<std::time_t>(seconds.count()),
                               static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
        pollfd connection{wl_display_get_fd(display_), POLLIN, 0};
        // A signal ends the sleep too; the caller looks at what it noted.
        const int ready = ppoll(&connection, 1, &timeout, nullptr);
        if (ready <= 0) {
            wl_display_cancel_read(display_);
            return ready < 0 && errno == EINTR;
        }
        // A connection that broke is SDL's to find out about.
        if (wl_display_read_events(display_) < 0) return true;
    }
}

bool WaylandInputWait::connectionLost() const {
    if (wl_display_get_error(display_) == 0) return false;
    static bool told = false;
    if (!told) {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        std::cerr << "linefigs: lost the connection to the Wayland compositor"
                  << (name != nullptr && *name != '\0' ? std::string(" ") + name : "") << '\n';
        told = true;
    }
    return true;
}

}  // namespace linefigs
