#pragma once

#include <ctime>
#include <string>

namespace linefigs {

// The name of a screenshot taken at local time `when`, e.g.
// "linefigs-20240131-235959.png"; attempt 2, 3, ... appends "-2", "-3", ...
// for a second screenshot within the same second. `extension` is the file's
// kind with its dot.
std::string screenshotName(const std::tm& when, int attempt = 1,
                           const std::string& extension = ".png");

}  // namespace linefigs
