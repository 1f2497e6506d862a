#include "screen/line_stepping.h"

#include <algorithm>
#include <cstdlib>

#include "screen/row_runs.h"

namespace linefigs {

void stepLine(std::uint8_t* pixels, int width, Point start, Point end, std::uint8_t colour) {
    const int dx = std::abs(end.x - start.x);
    const int dy = std::abs(end.y - start.y);
    const int stepX = end.x >= start.x ? 1 : -1;
    const int stepY = end.y >= start.y ? width : -width;
    std::uint8_t* pixel = pixels + start.y * width + start.x;

    if (dy == 0) {
        std::fill_n(stepX > 0 ? pixel : pixel - dx, dx + 1, colour);
        return;
    }
    // Runs of two pixels and more in a row are cheaper stored whole; steeper
    // lines set one pixel per row or nearly so, and step pixel by pixel.
    if (dx >= 2 * dy) {
        fillRowRuns(pixel, stepX, dx, dy, stepY, colour);
        return;
    }

    // Equal differences step along y, so 45-degree lines and single points
    // take the y branch.
    const bool xMajor = dy < dx;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    const int majorStep = xMajor ? stepX : stepY;
    const int minorStep = xMajor ? stepY : stepX;

    // Pixel k from the start and pixel major - k from the end are set in the
    // same turn. The end's error term runs the closed form backwards, so the
    // two halves meet on exactly the pixels one pass from the start would set;
    // the two error terms do not wait for each other, so the processor
    // overlaps their steps. Neither pointer ever moves past the line's ends.
    std::uint8_t* back = pixels + end.y * width + end.x;
    int error = major / 2;
    int backError = major / 2;
    for (int pairs = (major + 1) / 2; pairs > 0; --pairs) {
        *pixel = colour;
        *back = colour;
        error += minor;
        if (error >= major) {
            error -= major;
            pixel += minorStep;
        }
        pixel += majorStep;
        backError -= minor;
        if (backError < 0) {
            backError += major;
            back -= minorStep;
        }
        back -= majorStep;
    }
    // An even difference leaves the middle pixel, where both have arrived.
    if (major % 2 == 0) *pixel = colour;
}

}  // namespace linefigs
