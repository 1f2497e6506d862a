#pragma once

// F12 in the window: the screen as a PNG in the folder the program was
// started in, under a name of the time it was taken.

#include <filesystem>
#include <string>

namespace linefigs {

class Screen;

// Writes the screenshot and says on stderr where it went or why it could not
// be written. Returns that reason for the window to show, as a line
// ("no screenshot: ..."); empty when the screenshot was written.
std::string takeScreenshot(const std::filesystem::path& folder, const Screen& screen);

}  // namespace linefigs
