#pragma once

// The window's events: typed keys go to the keyboard, full screen and lost
// render targets to the video, F12 to the screenshot; what the backend must
// act on (closed, shown again, a key pressed) is noted here for it to read.

#include <chrono>
#include <functional>

union SDL_Event;
struct SDL_WindowEvent;
struct SDL_KeyboardEvent;

namespace linefigs {

class Keyboard;
class SdlVideo;

class WindowEvents {
  public:
    using Clock = std::chrono::steady_clock;

    // `screenshot` is called for F12, `svgPicture` for Shift+F12, `copy`
    // for Ctrl+Shift+C.
    WindowEvents(Keyboard& keyboard, SdlVideo& video, std::function<void()> screenshot,
                 std::function<void()> svgPicture, std::function<void()> copy = {});

    // Handles every event there is.
    void fetch();
    // Where typed keys go from now on: the program's keyboard, or another
    // for keys the program must not see.
    void sendKeysTo(Keyboard& keyboard) { keyboard_ = &keyboard; }
    // Sleeps until an event comes or `timeout` has passed, never less than a
    // millisecond, so the last fraction of a wait does not spin.
    void waitFor(Clock::duration timeout);
    // Sleeps until `until`, or less when the window system sends something,
    // which is then fetched; to the microsecond, where a wait for events
    // counts in milliseconds.
    void sleepUntil(Clock::time_point until);
    // Drops the key presses and typed text not yet fetched, those still
    // waiting in the window system included.
    void dropKeys();
    Clock::time_point lastFetch() const { return lastFetch_; }

    bool closed() const { return closed_; }
    // What the window showed may be lost (exposed, resized, full screen).
    bool redrawWanted() const { return redraw_; }
    void wantRedraw() { redraw_ = true; }
    void redrawn() { redraw_ = false; }
    // A key other than a modifier alone went down since `forgetKeyPress`; the
    // repeats of a key held down do not count.
    bool keyPressed() const { return keyPressed_; }
    void forgetKeyPress() { keyPressed_ = false; }

  private:
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKeyDown(const SDL_KeyboardEvent& event);

    Keyboard* keyboard_;
    SdlVideo& video_;
    std::function<void()> screenshot_;
    std::function<void()> svgPicture_;
    std::function<void()> copy_;
    Clock::time_point lastFetch_;
    bool closed_ = false;
    bool redraw_ = true;
    bool keyPressed_ = false;
};

}  // namespace linefigs
