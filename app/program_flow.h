#pragma once

#include <cstdint>

#include "app/figure_kind.h"

namespace linefigs {

// How one step of the program ended.
enum class Outcome : std::uint8_t {
    completed,        // ran to its end (a selection made, a figure finished)
    toMenu,           // Esc while a figure was drawn, shown or erased
    toSelectionWait,  // Esc in a figure's closing pause
    endRequested,     // Esc while a selection was awaited
    stop,             // the platform stopped the run
};

// The steps the top-level loop moves between.
enum class ProgramStep : std::uint8_t {
    menu,
    dispatch,
    lineFigure,
    angleFigure,
    triAngFigure,
    selectionWait,
    normalEnd,
    stopped,
};

struct ProgramState {
    ProgramStep step = ProgramStep::menu;
    // Where a selection wait goes on once a digit has been pressed.
    ProgramStep afterSelection = ProgramStep::menu;

    friend bool operator==(const ProgramState&, const ProgramState&) = default;
};

// The figure step that draws figures of `kind`.
ProgramStep figureStep(FigureKind kind);

// What comes next after `outcome` of the current step; `selected` is the figure
// kind the menu last accepted, which only the dispatch step reads.
ProgramState nextState(ProgramState current, Outcome outcome, FigureKind selected);

inline bool isFinal(ProgramStep step) {
    return step == ProgramStep::normalEnd || step == ProgramStep::stopped;
}

}  // namespace linefigs
