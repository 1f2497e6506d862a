#pragma once

#include <string>

namespace linefigs {

class Screen;

// Writes the screen as a PNG, one image pixel per screen pixel (320 x 200 or
// 640 x 200), in the colours it shows now. The file appears under `path` only
// when complete; an older file of that name stays until then, and stays for
// good when the write fails. Returns false with a reason on failure,
// "cannot write PATH: why", which callers (the window's F12 among them) show
// as it is.
bool writePng(const std::string& path, const Screen& screen, std::string* error = nullptr);

}  // namespace linefigs
