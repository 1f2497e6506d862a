/*
 * Turns --figure N into a start: 4 gives {3, 1}, or {0, 4} for a random-kind screensaver.
 */
#include "host/figures/figure_start.h"

namespace linefigs {

FigureStart figureStart(const HostOptions& options) {
    if (!options.figure) return {};
    if (options.screensaver && options.kind == KindChoice::Random) return {0, *options.figure};
    return {*options.figure - 1, 1};
}

}  // namespace linefigs
