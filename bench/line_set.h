#pragma once

#include <cstdint>
#include <vector>

#include "screen/screen.h"

namespace linefigs::bench {

// The lines every line benchmark draws: a closed path through pseudo-random
// points, about half of whose ends lie off the 320 x 200 screen. Line i runs
// from point i to point i + 1 (the last one back to point 0), so drawing the
// whole path with lineTo leaves lastPoint where it started.
struct LineSet {
    static constexpr int width = 320;
    static constexpr int height = 200;

    std::vector<Point> points;
    // Pixels the whole path sets, counting each line's shared ends once per line.
    std::int64_t pixelCount = 0;

    std::size_t lineCount() const { return points.size(); }
    Point from(std::size_t line) const { return points[line]; }
    // A comparison, not the modulo: a division per line would cost as much as
    // drawing a short one.
    Point to(std::size_t line) const {
        return line + 1 < points.size() ? points[line + 1] : points[0];
    }
    // Colours 1-3 in turn, so consecutive lines overwrite each other visibly.
    static std::uint8_t colourOf(std::size_t line) {
        return static_cast<std::uint8_t>(1 + line % 3);
    }
};

// The same set on every run: the points come from a fixed-seed generator.
const LineSet& benchLineSet();

// The end a line is really drawn to: each coordinate pulled onto the screen.
Point clampToScreen(Point p);

// Offsets y * 320 + x of every pixel of every line in order, worked out from
// the closed form of the stepping rule, so that the plain-store loop sets
// the same pixels as lineTo without stepping. lineStarts[i] is where line i's
// offsets begin; lineStarts.back() is the total.
struct PixelOffsets {
    std::vector<std::uint16_t> offsets;
    std::vector<std::uint32_t> lineStarts{0};
    std::vector<std::uint8_t> colours;  // line i's colour

    std::size_t lineCount() const { return colours.size(); }
    // The line between two points of the screen, in `colour`; a single pixel
    // when they are the same point.
    void addLine(Point start, Point end, std::uint8_t colour);
};
PixelOffsets pixelOffsetsOf(const LineSet& set);

// The plain-store limit: one byte store per pixel, line by line in the line's
// colour, into a picture 320 pixels wide.
void storePixels(std::uint8_t* pixels, const PixelOffsets& plan);

// The picture the whole set leaves on a blank screen, by the closed form; the
// line benchmarks check that what they measure sets exactly these pixels.
std::vector<std::uint8_t> referencePicture(const LineSet& set);

}  // namespace linefigs::bench
