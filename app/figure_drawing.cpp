/*
 * Turns a step number and six random offsets into points of the coordinate set and joins them on
 * the screen. Each corner takes its x and y from separately shifted table positions, some moving
 * one entry per step and others one every two steps. Nothing is remembered between steps, so an
 * erase pass repeats the geometry from the same inputs.
 */
#include "app/figure_drawing.h"

#include "screen/screen.h"
#include "support/numeric_rules.h"
#include "support/random_source.h"

namespace linefigs {

FigureOffsets drawOffsets(RandomSource& random) {
    FigureOffsets offsets;
    offsets.R1 = randomUpTo(random, 360);
    offsets.R2 = randomUpTo(random, 360);
    offsets.R3 = randomUpTo(random, 360);
    offsets.R4 = randomUpTo(random, 360);
    offsets.R5 = randomUpTo(random, 360);
    offsets.R6 = randomUpTo(random, 360);
    return offsets;
}

// Steps 0-360 plus offsets 1-360 give 1-720. With offset 358, step 2 gives 360, which wraps to 0.
int wrapIndex(float v) {
    return roundHalfAway(v) % CoordinateSet::size;
}

// The halving is a single-precision product, and 0.5 steps round up, so an
// odd step moves the point on before the even one after it does.
int halfIndex(float v) {
    // Angles 359 and 360 both give 180 (179.5 rounds up), while 720 halves to 360 and wraps to 0.
    return roundHalfAway(v * 0.5f) % CoordinateSet::size;
}

void drawStep(Screen& screen, const CoordinateSet& c, FigureKind kind, const FigureOffsets& r,
              int I, bool erase) {
    const auto i = static_cast<float>(I);
    const Point p0{c.XB[wrapIndex(i + r.R1)], c.YB[wrapIndex(i + r.R2)]};
    const auto lineTo = [&](Point p, std::int16_t colour) {
        screen.lineTo(p.x, p.y, erase ? std::int16_t{0} : colour);
    };

    if (erase) {
        screen.plot(p0.x, p0.y, 0);
    } else {
        screen.plot(p0.x, p0.y);
    }
    switch (kind) {
        case FigureKind::Line:
            lineTo({c.XA[halfIndex(i + r.R3)], c.YB[halfIndex(i + r.R4)]}, 2);
            break;
        case FigureKind::Angle:
            lineTo({c.XA[halfIndex(i + r.R3)], c.YB[halfIndex(i + r.R4)]}, 1);
            lineTo({c.XB[wrapIndex(i + r.R5)], c.YA[wrapIndex(i + r.R6)]}, 2);
            break;
        case FigureKind::TriAng:
            lineTo({c.XB[halfIndex(i + r.R3)], c.YA[wrapIndex(i + r.R4)]}, 1);
            lineTo({c.XA[wrapIndex(i + r.R5)], c.YA[halfIndex(i + r.R6)]}, 2);
            // Returns to the starting point, closing the triangle.
            lineTo(p0, 3);
            break;
    }
}

}  // namespace linefigs
