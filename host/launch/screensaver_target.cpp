#include "host/launch/screensaver_target.h"

#include <charconv>

#include "host/options/options.h"

namespace linefigs {

std::optional<std::uint64_t> parseWindowId(std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint64_t id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id, base);
    if (text.empty() || error != std::errc{} || stop != end || id == 0) return std::nullopt;
    return id;
}

std::optional<ScreensaverTarget> screensaverTarget(const HostOptions& options,
                                                   const char* daemonWindow) {
    using Kind = ScreensaverTarget::Kind;
    if (options.windowId) return ScreensaverTarget{Kind::givenWindow, *options.windowId};
    if (daemonWindow != nullptr && *daemonWindow != '\0') {
        const std::optional<std::uint64_t> id = parseWindowId(daemonWindow);
        if (!id) return std::nullopt;
        return ScreensaverTarget{Kind::givenWindow, *id};
    }
    if (options.rootWindow) return ScreensaverTarget{Kind::rootWindow, 0};
    return ScreensaverTarget{Kind::ownWindow, 0};
}

}  // namespace linefigs
