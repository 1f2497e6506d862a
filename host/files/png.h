#pragma once

#include <string>

namespace linefigs {

class Screen;
struct PictureText;

// Writes the screen as a PNG in the colours it shows now: one image pixel per
// screen pixel (320 x 200 or 640 x 200) at output scale 0, or the picture at
// 4:3, 320 N x 240 N, at output scale N (host/pictures/output_picture.h). The file appears under
// `path` only when complete; an older file of that name stays until then, and stays for good when
// the write fails. Returns false with a reason on failure, "cannot write PATH: why", which callers
// (the window's F12 among them) show as it is. With `text`, the file says what it shows in text
// chunks a viewer lists: Title, Description, Software and "Command line", the command that writes
// it again.
bool writePng(const std::string& path, const Screen& screen, std::string* error = nullptr,
              int outputScale = 0, const PictureText* text = nullptr);

}  // namespace linefigs
