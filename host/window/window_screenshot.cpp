#include "host/window/window_screenshot.h"

#include <ctime>
#include <iostream>
#include <string>

#include "host/png.h"
#include "host/window/screenshot_name.h"

void takeScreenshot(const std::filesystem::path& folder, const Screen& screen) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string name = (folder / screenshotName(local)).string();
    for (int attempt = 2; std::filesystem::exists(name) && attempt < 100; ++attempt) {
        name = (folder / screenshotName(local, attempt)).string();
    }
    std::string error;
    if (writePng(name, screen, &error)) {
        std::cerr << "linefigs: screenshot written to " << name << '\n';
    } else {
        std::cerr << "linefigs: no screenshot: " << error << '\n';
    }
}
