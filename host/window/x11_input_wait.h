#pragma once

// Sleeping with an ear on the window's X connection: a sleep ends early when
// the X server sends something, so events are fetched when there are some
// rather than on a timer, and an idle window costs no wakes of its own.

#include <chrono>

struct SDL_Window;

namespace linefigs {

class X11InputWait {
  public:
    using Clock = std::chrono::steady_clock;

    // A window that is not an X window has no connection to listen to: its
    // sleeps end on time alone, and say each time that events may be waiting.
    explicit X11InputWait(SDL_Window* window);

    // Sleeps until `until` or until the connection has input, whichever
    // comes first; true when events may be waiting to be fetched.
    bool sleepUntil(Clock::time_point until) const;

  private:
    void* display_ = nullptr;  // Xlib's Display, kept out of this header
};

}  // namespace linefigs
