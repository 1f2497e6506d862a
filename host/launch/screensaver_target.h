#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace linefigs {

struct HostOptions;

// Where a screensaver run draws, by the conventions of the X screensaver
// daemons: the window --window-id names, else the one the daemon hands over
// in XSCREENSAVER_WINDOW, else the root window for --root, else a full-screen
// window of its own.
struct ScreensaverTarget {
    enum class Kind : std::uint8_t { OwnWindow, RootWindow, GivenWindow };
    Kind kind = Kind::OwnWindow;
    std::uint64_t window = 0;  // the X window id of a given window
};

// nullptr for `daemonWindow` when XSCREENSAVER_WINDOW is not set; nullopt when
// it is set to something that is not a window id.
std::optional<ScreensaverTarget> screensaverTarget(const HostOptions& options,
                                                   const char* daemonWindow);

// The display servers the environment names: X (DISPLAY), Wayland
// (WAYLAND_DISPLAY), or both, as on a Wayland desktop with XWayland.
struct Desktop {
    bool x11 = false;
    bool wayland = false;
};
Desktop desktopOf(const char* display, const char* waylandDisplay);

// Why `target` cannot be had on `desktop`, in plain words; empty when it can.
// A Wayland desktop has no root window (XWayland's is never on show), and
// window ids are X windows, which only XWayland can have there.
std::string unavailableOn(const Desktop& desktop, const ScreensaverTarget& target);

}  // namespace linefigs
