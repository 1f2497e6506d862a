/*
 * Picks the window a screensaver draws into and tells whether the desktop can offer it. The choice
 * follows a fixed order in which the first match wins, and unavailableOn() then holds the target
 * against the displays found.
 */
#include "host/launch/screensaver_target.h"

#include "host/options/option_values.h"
#include "host/options/options.h"

namespace linefigs {

std::optional<ScreensaverTarget> screensaverTarget(const HostOptions& options,
                                                   const char* daemonWindow) {
    using Kind = ScreensaverTarget::Kind;
    if (options.windowId) return ScreensaverTarget{Kind::GivenWindow, *options.windowId};
    // An empty variable counts as unset, but a malformed id ends in nullopt rather than falling
    // through to the root or own window.
    if (daemonWindow != nullptr && *daemonWindow != '\0') {
        const std::optional<std::uint64_t> id = parseWindowId(daemonWindow);
        if (!id) return std::nullopt;
        return ScreensaverTarget{Kind::GivenWindow, *id};
    }
    if (options.rootWindow) return ScreensaverTarget{Kind::RootWindow, 0};
    return ScreensaverTarget{Kind::OwnWindow, 0};
}

Desktop desktopOf(const char* display, const char* waylandDisplay) {
    const auto named = [](const char* value) { return value != nullptr && *value != '\0'; };
    return {named(display), named(waylandDisplay)};
}

std::string unavailableOn(const Desktop& desktop, const ScreensaverTarget& target) {
    using Kind = ScreensaverTarget::Kind;
    // Without Wayland nothing is refused here, even when no X display is named either.
    if (!desktop.wayland) return "";
    if (target.kind == Kind::RootWindow) {
        return "Wayland has no root window to draw into; without --root, --screensaver draws "
               "full screen in a window of its own";
    }
    if (target.kind == Kind::GivenWindow && !desktop.x11) {
        return "Wayland has no window ids: --window-id and XSCREENSAVER_WINDOW name X windows, "
               "and there is no X display here (DISPLAY is not set); without them, "
               "--screensaver draws full screen in a window of its own";
    }
    return "";
}

}  // namespace linefigs
