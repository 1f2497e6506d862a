/*
 * Saves the screen as a PNG named after the local time, reports the outcome on stderr, and returns
 * it as a flag with a short line of text.
 */
#include "host/window/window_screenshot.h"

#include <ctime>
#include <iostream>

#include "host/files/png.h"
#include "host/pictures/screenshot_name.h"

namespace linefigs {

ScreenshotResult takeScreenshot(const std::filesystem::path& folder, const Screen& screen,
                                int outputScale) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::filesystem::path name = folder / screenshotName(local);
    // A second screenshot within the same second never replaces the first.
    std::error_code ignored;
    // With an error code passed in, exists does not throw: a failed lookup counts as "not there"
    // and ends the search with the current name.
    for (int attempt = 2; std::filesystem::exists(name, ignored) && attempt < 100; ++attempt) {
        name = folder / screenshotName(local, attempt);
    }
    std::string error;
    if (writePng(name.string(), screen, &error, outputScale)) {
        std::cerr << "linefigs: screenshot written to " << name.string() << '\n';
        return {true, "saved " + name.filename().string()};
    }
    std::string failure = "no screenshot: " + error;
    std::cerr << "linefigs: " << failure << '\n';
    return {false, failure};
}

}  // namespace linefigs
