#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace linefigs {

class Screen;

// The window and what it shows. With a graphics processor the picture goes up
// as one small texture of screen pixels and the renderer scales it
// (texture_presenter.h); without one, the picture is scaled into the window's
// surface, only where it changed (surface_presenter.h).
class SdlVideo {
  public:
    struct Settings {
        int scale = 0;  // 0 picks a size that fits the display
        bool squarePixels = false;
        bool fullscreen = false;
    };

    // Starts SDL's video and opens the window; nullptr, with the reason in
    // `why`, when there is no display to open it on.
    static std::unique_ptr<SdlVideo> open(const Settings& settings, std::string& why);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // Shows the screen as it is now: the picture framed by its border, or
    // plain black in the text mode. `whole` when what the window showed may
    // be lost (exposed, resized).
    void present(const Screen& screen, bool whole);
    void toggleFullscreen();
    void setTitle(const std::string& title);
    // The output scale of a screenshot that keeps the shape on show: 4:3 at
    // the largest whole scale the frame holds (at least 2), or the screen's
    // own size (0) where square pixels show it so.
    int screenshotScale() const;
    // Puts `text` on the clipboard; false when the window system would not.
    bool copyText(const std::string& text);
    // The textures were lost with the render targets; make them anew.
    void dropTextures();
    // Sleeps until `until`, or less when the window system sends something;
    // true when events may be waiting to be fetched.
    bool sleepUntil(std::chrono::steady_clock::time_point until);
    // The refresh period of the display the window is on.
    std::chrono::nanoseconds refreshPeriod() const;
    void updateRefreshPeriod();
    // The window system went away under the window (so far: the Wayland
    // compositor; a lost X server ends the process from inside Xlib).
    bool displayLost() const;

  private:
    struct State;
    explicit SdlVideo(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

}  // namespace linefigs
