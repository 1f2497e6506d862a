#pragma once

#include <cstdint>

#include "app/colour_schemes.h"
#include "app/figure_drawing.h"
#include "app/figure_kind.h"
#include "app/program_flow.h"

namespace linefigs {

struct FigureProgram;

// The four phases of every figure, in this order.
enum class Phase : std::uint8_t { DrawPass, FirstPause, ErasePass, ClosingPause };

inline constexpr int passSteps = 361;   // I = 0 ... 360
inline constexpr int pausePolls = 400;  // a pause is counted in polls, not in time
// What one set of offsets and scheme takes from the random source. A figure
// of a plain run takes one set; a Line or Angle run takes one more at the
// dispatch after the menu, which it does not draw with.
inline constexpr int drawsPerFigure = offsetDraws + schemeDraws;

// Where Esc during `phase` leads: the menu, or from the closing pause a
// selection wait without the menu.
Outcome escapeOutcome(Phase phase);

// One phase of a figure of `kind` with the program's current offsets.
Outcome runPhase(FigureProgram& program, FigureKind kind, Phase phase);

// Draw pass, first pause, erase pass and closing pause.
Outcome runFigure(FigureProgram& program, FigureKind kind);

// New offsets and colour scheme; the top-level loop then branches on the selection.
Outcome dispatchCycle(FigureProgram& program);

// One round of the Line or Angle cycle: a cleared screen, offsets and scheme
// of its own, then one figure. The top-level loop repeats the round.
Outcome lineCycle(FigureProgram& program);
Outcome angleCycle(FigureProgram& program);

// One TriAng figure on the offsets and scheme of the dispatch before it, on a
// screen left as the last figure's erase pass left it.
Outcome triAngFigure(FigureProgram& program);

// The kind the selection names (it is 1, 2 or 3 whenever a dispatch runs).
FigureKind selectedKind(const FigureProgram& program);

}  // namespace linefigs
