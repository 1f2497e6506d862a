/*
 * Settles the drawing target by precedence, the first source that applies winning.
 */
#include "host/launch/screensaver_target.h"

#include "host/options/option_values.h"
#include "host/options/options.h"

namespace linefigs {

std::optional<ScreensaverTarget> screensaverTarget(const HostOptions& options,
                                                   const char* daemonWindow) {
    using Kind = ScreensaverTarget::Kind;
    // Returns before `daemonWindow` is read, so a malformed value there does not matter when an id
    // was given.
    if (options.windowId) return ScreensaverTarget{Kind::GivenWindow, *options.windowId};
    if (daemonWindow != nullptr && *daemonWindow != '\0') {
        const std::optional<std::uint64_t> id = parseWindowId(daemonWindow);
        // A malformed id ends the choice, even when the root window was also asked for.
        if (!id) return std::nullopt;
        return ScreensaverTarget{Kind::GivenWindow, *id};
    }
    if (options.rootWindow) return ScreensaverTarget{Kind::RootWindow, 0};
    return ScreensaverTarget{Kind::OwnWindow, 0};
}

}  // namespace linefigs
