#include "host/window/window_screenshot.h"

#include <ctime>
#include <iostream>

#include "host/files/png.h"
#include "host/pictures/screenshot_name.h"

namespace linefigs {

std::string takeScreenshot(const std::filesystem::path& folder, const Screen& screen) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string name = (folder / screenshotName(local)).string();
    // A second screenshot within the same second never replaces the first.
    std::error_code ignored;
    for (int attempt = 2; std::filesystem::exists(name, ignored) && attempt < 100; ++attempt) {
        name = (folder / screenshotName(local, attempt)).string();
    }
    std::string error;
    if (writePng(name, screen, &error)) {
        std::cerr << "linefigs: screenshot written to " << name << '\n';
        return {};
    }
    std::string failure = "no screenshot: " + error;
    std::cerr << "linefigs: " << failure << '\n';
    return failure;
}

}  // namespace linefigs
