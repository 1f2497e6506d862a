#pragma once

// Sleeping with an ear on the window's Wayland connection, as X11InputWait
// does on X: a sleep ends early when the compositor sends SDL something, so
// events are fetched when there are some rather than after every sleep.

#include <chrono>
#include <optional>

struct SDL_Window;
struct wl_display;

namespace linefigs {

class WaylandInputWait {
  public:
    using Clock = std::chrono::steady_clock;

    // nullopt when the window is not a Wayland window.
    static std::optional<WaylandInputWait> forWindow(SDL_Window* window);

    // Sleeps until `until` or until SDL has events to fetch, whichever comes
    // first (a sleep of a frame or less to its end); true when events may be
    // waiting. What comes for another queue than SDL's (the presenter's) is
    // read and left there.
    bool sleepUntil(Clock::time_point until) const;

    // The connection broke: the compositor went away. SDL then reports a
    // quit, as if the window were closed; this tells the two apart, and says
    // so in one line on standard error the first time it finds it.
    bool connectionLost() const;

  private:
    explicit WaylandInputWait(wl_display* display) : display_(display) {}
    wl_display* display_;
};

}  // namespace linefigs
