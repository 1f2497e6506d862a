#pragma once

// The picture as an SVG: a rectangle in the background colour and, over it,
// the points and lines that drew what the screen shows, in drawing order,
// each path with its colour as its own stroke attribute. The 320 x 200 user
// space is shown at 4:3, crisply, as the tube showed it. Drawing the paths'
// segments in order with the screen's own line rule gives the screen again,
// pixel for pixel.

#include <string>

namespace linefigs {

class Screen;
class StrokeRecorder;
struct PictureText;

// The class of paths in the background colour (an erase pass), which pen
// plotters and editors may leave out.
inline constexpr const char* svgEraseClass = "erase";

// The namespace of the metadata element that names the figure in parts.
inline constexpr const char* svgFigureNamespace = "urn:x-linefigs:figure";

// `outputScale` N sets the shown size, 320 N x 240 N (0: 960 x 720). The
// text mode has no picture: the result is empty. With `text` the picture
// says what it shows: a <title>, a <desc> with the command line that writes
// it again, and <metadata> holding the figure in parts.
std::string svgPicture(const Screen& screen, const StrokeRecorder& strokes, int outputScale,
                       const PictureText* text = nullptr);

}  // namespace linefigs
