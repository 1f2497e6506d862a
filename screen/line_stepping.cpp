#include "screen/line_stepping.h"

#include <algorithm>
#include <cstdlib>

#include "screen/minor_positions.h"
#include "screen/row_runs.h"

namespace linefigs {

namespace {

// A line that sets about one pixel per step along its major direction.
struct SteppedLine {
    std::uint8_t* first;
    long majorStep;
    long minorStep;
    MinorPositions across;

    std::uint8_t* pixel(int k) const { return first + k * majorStep + across.at(k) * minorStep; }
    SteppedLine from(int k) const {
        return {first + k * majorStep, majorStep, minorStep, across.from(k)};
    }
};

// Pixels 0 to `major` (at least 1), four to a turn. The four stores of a turn
// do not wait for each other or for a branch, so how well the processor
// guesses a line's pattern of steps no longer matters. The last turn ends on
// the line's end and may set pixels again in the same colour, so no shorter
// tail loop with a hard-to-guess exit is needed.
void setPixels(SteppedLine line, int major, std::uint8_t colour) {
    SteppedLine turn = line;
    for (int turns = major / 4; turns > 0; --turns) {
        *turn.pixel(0) = colour;
        *turn.pixel(1) = colour;
        *turn.pixel(2) = colour;
        *turn.pixel(3) = colour;
        turn = turn.from(4);
    }
    // Lines of fewer than four pixels set their first one more than once.
    const int last = major - 3;
    *line.pixel(std::max(last, 0)) = colour;
    *line.pixel(std::max(last + 1, 0)) = colour;
    *line.pixel(std::max(last + 2, 0)) = colour;
    *line.pixel(major) = colour;
}

}  // namespace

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
    setPixels(SteppedLine{pixel, xMajor ? stepX : stepY, xMajor ? stepY : stepX,
                          MinorPositions::of(major, minor)},
              major, colour);
}

}  // namespace linefigs
