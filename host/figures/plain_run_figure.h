#pragma once

#include <cstdint>
#include <optional>

#include "app/figure_kind.h"
#include "support/time_of_day.h"

namespace linefigs {

// The random source repeats after 2^24 draws, and a figure takes eight: the
// figures of a plain run repeat, all of them, after this many.
inline constexpr std::uint32_t figuresPerPeriod = (1u << 24) / 8;

// The number a figure has in a plain run, the one `--kind K` makes from the
// same start time: the figure shown is fixed by its kind and by the random
// draws before it, which come in sets of eight (six offsets, a scheme pick).
// So a figure of any run, trips to the menu included, is the same figure as
// one of a plain run of its kind, found by counting the draws from the
// start's seed to the state the figure began with (a jump, not a walk). Line
// and Angle runs make one more set at the menu's dispatch than they draw
// with. Numbers n and n + figuresPerPeriod name the same figure: this gives
// the first that is at least `from` (a run opened at --figure N counts from
// N on). nullopt when the state is not one such a run reaches.
std::optional<std::uint32_t> plainRunFigure(FigureKind kind, std::uint32_t randomState,
                                            const TimeOfDay& startTime, std::uint32_t from = 1);

}  // namespace linefigs
