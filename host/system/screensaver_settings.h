#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace linefigs {

// The settings a Windows screensaver keeps between its starts: the program's
// own options (--kind, --speed, --present-rate), a word a line, in the user's settings
// folder. None where the system has no such convention.
std::vector<std::string> keptScreensaverOptions();

// Shows the kept settings for the user to change and keep, in a dialog owned
// by window `owner` (0: none); returns the status the program ends with.
int editScreensaverSettings(std::uint64_t owner);

}  // namespace linefigs
