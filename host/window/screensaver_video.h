#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "host/launch/screensaver_target.h"

namespace linefigs {

class Screen;

// The screensaver's picture: drawn into a window it is given (the daemon's,
// or the root window) or into a full-screen window of its own, always on the
// processor, since a foreign window or the root takes no OpenGL context.
class ScreensaverVideo {
  public:
    using Clock = std::chrono::steady_clock;

    // nullptr, with the reason in `why`, when the display or the window
    // cannot be had.
    static std::unique_ptr<ScreensaverVideo> open(const ScreensaverTarget& target,
                                                  bool squarePixels, std::string& why);
    ~ScreensaverVideo();
    ScreensaverVideo(const ScreensaverVideo&) = delete;
    ScreensaverVideo& operator=(const ScreensaverVideo&) = delete;

    // Shows the screen as it is now; `whole` after the window was exposed or
    // resized.
    void present(const Screen& screen, bool whole);
    // Handles every event there is: keys are dropped, since the daemon owns
    // the keyboard; exposures and size changes ask for a whole redraw. In a
    // window of its own, started by hand, a key, a click or a move of the
    // mouse after the first second ends the run, as in a preview.
    void fetchEvents();
    // Sleeps until `until`, or less when the window system sends something,
    // whose events are then fetched.
    void sleepUntil(Clock::time_point until);
    Clock::time_point lastFetch() const { return lastFetch_; }
    bool redrawWanted() const { return redraw_; }
    // The window is gone or was closed.
    bool closed() const { return closed_; }
    // The Wayland compositor went away (a lost X server ends the process
    // from inside Xlib).
    bool displayLost() const;
    // Someone at the display asked for the end (a window of its own only).
    bool userEnded() const { return userEnded_; }
    std::chrono::nanoseconds refreshPeriod() const { return refreshPeriod_; }

  private:
    struct State;
    explicit ScreensaverVideo(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
    Clock::time_point lastFetch_{};
    bool redraw_ = true;
    bool closed_ = false;
    bool readsUser_ = false;
    bool userEnded_ = false;
    Clock::time_point openedAt_{};
    std::chrono::nanoseconds refreshPeriod_;
};

}  // namespace linefigs
