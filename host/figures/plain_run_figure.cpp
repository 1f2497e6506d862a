#include "host/figures/plain_run_figure.h"

#include <string>

#include "support/random_source.h"

namespace linefigs {

namespace {
constexpr std::uint32_t drawsPerSet = 8;
constexpr std::uint32_t generatorPeriod = 1u << 24;
}  // namespace

std::optional<std::uint32_t> plainRunFigure(FigureKind kind, std::uint32_t randomState,
                                            const TimeOfDay& startTime) {
    // The seed is the seconds of the time rounded to the second, as start-up reads it.
    RandomSource random;
    random.seed(static_cast<std::int16_t>(std::stoi(rightChars(timeString(startTime), 2))));
    std::uint32_t draws = 0;
    while (random.state() != randomState) {
        if (++draws == generatorPeriod) return std::nullopt;
        random.next();
    }
    if (draws % drawsPerSet != 0) return std::nullopt;
    const std::uint32_t sets = draws / drawsPerSet;
    const std::uint32_t figure = kind == FigureKind::TriAng ? sets : sets - 1;
    if (figure == 0) return std::nullopt;
    return figure;
}

}  // namespace linefigs
