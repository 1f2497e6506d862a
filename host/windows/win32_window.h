#pragma once

// A plain Win32 window for the screen: a window of its own (resizable, F11
// or Alt+Enter full screen), the screensaver's topmost window over every
// monitor, or a child of the preview window Windows hands a screensaver.
// Its messages are handled on the thread that made it, whenever events are
// fetched or a sleep is woken by one; waits are a waitable timer's.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace linefigs {

class Keyboard;
class Screen;

class Win32Window {
  public:
    using Clock = std::chrono::steady_clock;

    enum class Role : std::uint8_t {
        Window,       // a window of its own; keys go to the program
        Screensaver,  // over every monitor; a key, click or move ends it
        Preview,      // inside the window `parent`; ends when it goes
    };
    struct Settings {
        Role role = Role::Window;
        int scale = 0;  // --scale, 0: as large as fits
        bool squarePixels = false;
        bool fullscreen = false;
        std::uint64_t parent = 0;  // the preview's window (an HWND)
    };

    // nullptr with the reason in `why` when the window cannot be made.
    static std::unique_ptr<Win32Window> open(const Settings& settings, Keyboard& keyboard,
                                             std::string& why);
    ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // F12, Shift+F12 and Ctrl+Shift+C.
    void onPictures(std::function<void()> screenshot, std::function<void()> svgPicture,
                    std::function<void()> copyFigure);
    // The output scale that keeps the shape on show (0: the screen's own size).
    int screenshotScale() const;
    // Puts `text` on the clipboard.
    bool copyText(const std::string& text);
    // Where typed keys go from now on.
    void sendKeysTo(Keyboard& keyboard);

    void present(const Screen& screen, bool whole);
    // Handles every message there is.
    void fetchEvents();
    // Sleeps until `deadline` or until a message comes, which is then handled.
    void sleepUntil(Clock::time_point deadline);
    // Drops the key messages not yet handled.
    void dropKeys();
    Clock::duration refreshPeriod() const;
    void setTitle(const std::string& title);

    // The window was closed, or (a screensaver) the user came back.
    bool closed() const;
    bool redrawWanted() const;
    // A key other than a modifier alone went down since forgetKeyPress().
    bool keyPressed() const;
    void forgetKeyPress();
    void wantRedraw();

    struct State;

  private:
    explicit Win32Window(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace linefigs
