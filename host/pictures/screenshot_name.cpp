#include "host/pictures/screenshot_name.h"

#include <array>
#include <cstdio>

namespace linefigs {

std::string screenshotName(const std::tm& when, int attempt, const std::string& extension) {
    // The digits by hand rather than strftime, whose locale machinery the web
    // page would otherwise carry for this one name.
    std::array<char, 80> stamp{};
    std::snprintf(stamp.data(), stamp.size(), "%04d%02d%02d-%02d%02d%02d", when.tm_year + 1900,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    std::string name = "linefigs-";
    name += stamp.data();
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + extension;
}

}  // namespace linefigs
