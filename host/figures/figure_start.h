#pragma once

#include <cstdint>

#include "host/options/options.h"

namespace linefigs {

// How a run opens at --figure N (the page's figure=N).
struct FigureStart {
    // Figures of the plain run that start-up moves the random source past
    // (runProgram's figuresPassed): nothing of them is drawn.
    std::uint64_t figuresPassed = 0;
    // The figure of this run, counted from its first, that the host shows
    // first: those before it, and the menu answered for --kind, run unseen
    // (FigureSkip); 0 when all is shown.
    std::uint32_t firstShown = 0;
};

// A plain run passes the N - 1 figures before N and hides only the menu, so
// --polls and --key count from figure N's first step. A screensaver of random
// kinds goes to the menu after each figure for a new kind, so its figures
// are not those of one plain run: there the N - 1 before are still drawn,
// unseen.
FigureStart figureStart(const HostOptions& options);

}  // namespace linefigs
