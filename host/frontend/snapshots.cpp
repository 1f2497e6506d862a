#include "host/frontend/snapshots.h"

#include <ctime>
#include <iostream>

#include "host/files/png.h"
#include "host/pictures/screenshot_name.h"
#include "host/pictures/svg_file.h"
#include "host/system/local_time.h"
#include "support/path_text.h"

namespace linefigs {

namespace {
// A name of the time now in `folder`; a second picture within the same
// second never replaces the first.
std::filesystem::path freshName(const std::filesystem::path& folder, const std::string& extension) {
    const std::time_t now = std::time(nullptr);
    const std::tm local = localCalendarTime(now);
    std::filesystem::path name = folder / screenshotName(local, 1, extension);
    std::error_code ignored;
    for (int attempt = 2; std::filesystem::exists(name, ignored) && attempt < 100; ++attempt) {
        name = folder / screenshotName(local, attempt, extension);
    }
    return name;
}

ScreenshotResult told(bool written, const std::filesystem::path& name, const std::string& what,
                      const std::string& error) {
    if (written) {
        std::cerr << "linefigs: " << what << " written to " << textOfPath(name) << '\n';
        return {true, "saved " + textOfPath(name.filename())};
    }
    std::string failure = "no " + what + ": " + error;
    std::cerr << "linefigs: " << failure << '\n';
    return {false, failure};
}
}  // namespace

ScreenshotResult takeScreenshot(const std::filesystem::path& folder, const Screen& screen,
                                int outputScale) {
    const std::filesystem::path name = freshName(folder, ".png");
    std::string error;
    const bool written = writePng(textOfPath(name), screen, &error, outputScale);
    return told(written, name, "screenshot", error);
}

ScreenshotResult takeSvgPicture(const std::filesystem::path& folder, const Screen& screen,
                                const StrokeRecorder& strokes, int outputScale) {
    const std::filesystem::path name = freshName(folder, ".svg");
    std::string error;
    const bool written = writeSvg(textOfPath(name), screen, strokes, outputScale, &error);
    return told(written, name, "SVG", error);
}

}  // namespace linefigs
