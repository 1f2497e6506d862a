#pragma once

#include "app/coordinate_set.h"
#include "app/figure_kind.h"

namespace linefigs {

class RandomSource;
class Screen;

// The six angular offsets of one figure, whole numbers 1-360 held as singles.
struct FigureOffsets {
    float R1 = 1;
    float R2 = 1;
    float R3 = 1;
    float R4 = 1;
    float R5 = 1;
    float R6 = 1;

    friend bool operator==(const FigureOffsets&, const FigureOffsets&) = default;
};

// Six draws of randomUpTo(360), R1 first.
FigureOffsets drawOffsets(RandomSource& random);
inline constexpr int offsetDraws = 6;

// Table indices 0-359 from a positive angle: one entry per step, or one every two steps.
int wrapIndex(float v);
int halfIndex(float v);

// Puts step I (0-360) of a figure on the screen: in the drawing colours, or all in
// colour 0 when erasing, so the same calls undo exactly what the draw pass set.
void drawStep(Screen& screen, const CoordinateSet& coordinates, FigureKind kind,
              const FigureOffsets& offsets, int I, bool erase);

}  // namespace linefigs
