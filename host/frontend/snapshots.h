#pragma once

// F12 and Shift+F12 in a front end: the screen as a PNG in the folder the program was
// started in, under a name of the time it was taken, at --output-scale.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/figures/figure_identity.h"

namespace linefigs {

class Screen;
class StrokeRecorder;

struct ScreenshotResult {
    bool written = false;
    // For the window's title: "saved NAME" with the file's own name, or
    // "no screenshot: ..." with the reason.
    std::string notice;
};

// Writes the screenshot and says on stderr where it went or why it could not
// be written; a user started from the desktop sees only the window, so the
// result comes back for it too.
// With `figure`, the file says which figure it shows and how to draw it again.
ScreenshotResult takeScreenshot(const std::filesystem::path& folder, const Screen& screen,
                                int outputScale = 0,
                                const std::optional<FigureIdentity>& figure = std::nullopt);
// Shift+F12: the figure as an SVG of the strokes that drew it, the same way.
ScreenshotResult takeSvgPicture(const std::filesystem::path& folder, const Screen& screen,
                                const StrokeRecorder& strokes, int outputScale = 0,
                                const std::optional<FigureIdentity>& figure = std::nullopt);

}  // namespace linefigs
