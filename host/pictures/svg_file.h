#pragma once

#include <string>

namespace linefigs {

class Screen;
class StrokeRecorder;

// Writes what the screen shows as an SVG (host/pictures/svg_picture.h), shown
// at the size of `outputScale`; a name ending in ".svgz" gets it compressed
// with gzip. The file appears under `path` only when complete. Returns false
// with a reason on failure, "cannot write PATH: why".
bool writeSvg(const std::string& path, const Screen& screen, const StrokeRecorder& strokes,
              int outputScale, std::string* error = nullptr);

}  // namespace linefigs
