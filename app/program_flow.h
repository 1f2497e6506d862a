#pragma once

#include <cstdint>

#include "app/figure_kind.h"

namespace linefigs {

// How one step of the program ended.
enum class Outcome : std::uint8_t {
    Completed,        // ran to its end (a selection made, a figure finished)
    ToMenu,           // Esc while a figure was drawn, shown or erased
    ToSelectionWait,  // Esc in a figure's closing pause
    EndRequested,     // Esc while a selection was awaited
    Stop,             // the platform stopped the run
};

// The steps the top-level loop moves between.
enum class ProgramStep : std::uint8_t {
    Menu,
    Dispatch,
    LineFigure,
    AngleFigure,
    TriAngFigure,
    SelectionWait,
    NormalEnd,
    Stopped,
};

struct ProgramState {
    ProgramStep step = ProgramStep::Menu;
    // Where a selection wait goes on once a digit has been pressed.
    ProgramStep afterSelection = ProgramStep::Menu;

    friend bool operator==(const ProgramState&, const ProgramState&) = default;
};

// The figure step that draws figures of `kind`.
ProgramStep figureStep(FigureKind kind);

// What comes next after `outcome` of the current step; `selected` is the figure
// kind the menu last accepted, which only the dispatch step reads.
ProgramState nextState(ProgramState current, Outcome outcome, FigureKind selected);

inline bool isFinal(ProgramStep step) {
    return step == ProgramStep::NormalEnd || step == ProgramStep::Stopped;
}

}  // namespace linefigs
