#pragma once

#include <string>

namespace linefigs {

class Screen;
class StrokeRecorder;
struct PictureText;

// Writes what the screen shows as an SVG (host/pictures/svg_picture.h), shown
// at the size of `outputScale`; a name ending in ".svgz" gets it compressed
// with gzip. The file appears under `path` only when complete. Returns false
// with a reason on failure, "cannot write PATH: why". With `about`, the picture
// says what it shows (see svgPicture).
bool writeSvg(const std::string& path, const Screen& screen, const StrokeRecorder& strokes,
              int outputScale, std::string* error = nullptr, const PictureText* about = nullptr);

}  // namespace linefigs
