#pragma once

// Pictures the program must show, built from the services directly: a figure
// from the draws of a given start second, the menu screen.

#include <memory>
#include <optional>

#include "app/colour_schemes.h"
#include "app/figure_drawing.h"
#include "screen/screen.h"
#include "support/random_source.h"
#include "tests/app/app_test_support.h"

namespace linefigs::apptest {

inline SchemeTable schemes() {
    SchemeTable table;
    fillSchemeTable(table);
    return table;
}

struct Draws {
    FigureOffsets offsets;
    int pick = 0;
};

// The offsets and scheme of the n-th set of eight draws after seeding (0 first).
inline Draws drawsFor(int second, int n) {
    RandomSource random;
    random.seed(static_cast<std::int16_t>(second));
    for (int i = 0; i < 8 * n; ++i)
        random.next();
    Draws draws;
    draws.offsets = drawOffsets(random);
    Screen scratch;
    scratch.setMode(1, 0);
    draws.pick = pickScheme(random, scratch, schemes());
    return draws;
}

// What a figure's first `steps` drawing steps show on a cleared screen.
inline std::unique_ptr<Screen> drawnFigure(
    FigureKind kind, const Draws& draws, int steps = 361,
    const CoordinateSet& coordinates = fixtureCoordinates()) {
    auto screen = std::make_unique<Screen>(80);
    screen->setMode(1, 0);
    const ColourScheme scheme = schemes()[draws.pick];
    screen->setColours(scheme.background, scheme.palette);
    for (int I = 0; I < steps; ++I)
        drawStep(*screen, coordinates, kind, draws.offsets, I, false);
    return screen;
}

inline std::unique_ptr<Screen> menuAfter(std::optional<int> pick) {
    auto screen = std::make_unique<Screen>(80);
    screen->setMode(1, 0);
    if (pick) screen->setColours(schemes()[*pick].background, schemes()[*pick].palette);
    screen->setColours(9);
    screen->clear();
    screen->locate(12, 6);
    screen->printLine("Line(1)..Angle(2)..TriAng(3)");
    screen->locate(14, 11);
    screen->printLine("(Select by Number)");
    screen->locate(16, 3);
    screen->printLine("Use space bar to freeze .. ESC to Exit");
    return screen;
}

}  // namespace linefigs::apptest
