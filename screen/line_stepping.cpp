#include "screen/line_stepping.h"

#include <algorithm>
#include <cstdlib>

#include "screen/row_runs.h"
#include "screen/stepped_lines.h"

namespace linefigs {

void stepLine(std::uint8_t* pixels, int width, Point start, Point end, std::uint8_t colour) {
    const int dx = std::abs(end.x - start.x);
    const int dy = std::abs(end.y - start.y);
    const int stepX = end.x >= start.x ? 1 : -1;
    const long stepY = end.y >= start.y ? width : -width;
    std::uint8_t* pixel = pixels + start.y * width + start.x;

    if (dy == 0) {
        std::fill_n(stepX > 0 ? pixel : pixel - dx, dx + 1, colour);
        return;
    }
    // Runs of two pixels and more in a row are cheaper stored whole; steeper
    // lines set about one pixel per row, each placed on its own.
    if (dx >= 2 * dy) {
        fillRowRuns(pixel, stepX, dx, dy, stepY, colour);
        return;
    }

    // Equal differences step along y, so 45-degree lines take the y branch.
    const bool xMajor = dy < dx;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    setSteppedPixels(pixel, xMajor ? stepX : stepY, xMajor ? stepY : stepX, major, minor, colour);
}

}  // namespace linefigs
