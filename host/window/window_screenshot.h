#pragma once

// F12 in the window: the screen as a PNG in the folder the program was
// started in, under a name of the time it was taken.

#include <filesystem>

class Screen;

void takeScreenshot(const std::filesystem::path& folder, const Screen& screen);
