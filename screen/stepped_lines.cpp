#include "screen/stepped_lines.h"

#include <algorithm>

#include "screen/minor_positions.h"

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
// guesses a line's pattern of steps no longer matters. The last four pixels
// are set first, from the line's end, and the turns may set some of them
// again in the same colour, so no shorter tail loop with a hard-to-guess
// exit is needed.
void setPixels(SteppedLine line, int major, std::uint8_t colour) {
    // Lines of fewer than four pixels set their first one more than once.
    const int last = major - 3;
    *line.pixel(std::max(last, 0)) = colour;
    *line.pixel(std::max(last + 1, 0)) = colour;
    *line.pixel(std::max(last + 2, 0)) = colour;
    *line.pixel(major) = colour;
    for (int turns = major / 4; turns > 0; --turns) {
        *line.pixel(0) = colour;
        *line.pixel(1) = colour;
        *line.pixel(2) = colour;
        *line.pixel(3) = colour;
        line = line.from(4);
    }
}

}  // namespace

void setSteppedPixels(std::uint8_t* first, long majorStep, long minorStep, int major, int minor,
                      std::uint8_t colour) {
    setPixels(SteppedLine{first, majorStep, minorStep, MinorPositions::of(major, minor)}, major,
              colour);
}

}  // namespace linefigs
