#pragma once

#include <cstdint>
#include <optional>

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

}  // namespace linefigs
