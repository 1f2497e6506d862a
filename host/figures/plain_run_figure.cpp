#include "host/figures/plain_run_figure.h"

#include <string>

#include "app/figure_cycle.h"
#include "support/random_jump.h"
#include "support/random_source.h"

namespace linefigs {

std::optional<std::uint32_t> plainRunFigure(FigureKind kind, std::uint32_t randomState,
                                            const TimeOfDay& startTime, std::uint32_t from) {
    // The seed is the seconds of the time rounded to the second, as start-up reads it.
    RandomSource random;
    random.seed(static_cast<std::int16_t>(std::stoi(rightChars(timeString(startTime), 2))));
    const std::uint32_t draws = stepsBetween(random.state(), randomState);
    if (draws % drawsPerFigure != 0) return std::nullopt;
    // Figure n of a TriAng run begins after n sets, of a Line or Angle run
    // after n + 1; numbers run 1 ... figuresPerPeriod, then again.
    const std::uint32_t sets = draws / drawsPerFigure;
    const std::uint32_t before = kind == FigureKind::TriAng ? 1 : 2;
    const std::uint32_t first = (sets + figuresPerPeriod - before) % figuresPerPeriod + 1;
    if (from <= first) return first;
    const std::uint32_t periods = (from - first + figuresPerPeriod - 1) / figuresPerPeriod;
    return first + periods * figuresPerPeriod;
}

}  // namespace linefigs
