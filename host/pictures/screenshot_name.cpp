/*
 * Joins a fixed prefix, a time stamp down to the second, an attempt number above 1 and the
 * caller's extension into one file name.
 */
#include "host/pictures/screenshot_name.h"

#include <array>
#include <cstdio>

namespace linefigs {

std::string screenshotName(const std::tm& when, int attempt, const std::string& extension) {
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &when);
    std::string name = "linefigs-";
    name += stamp.data();
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name + extension;
}

}  // namespace linefigs
