/*
 * Holds the transition rules of the top-level loop as pure functions: the next state depends only
 * on the current state, the outcome and the selected kind. Apart from the stop and end outcomes,
 * which are handled first, each step has its own rule.
 */
#include "app/program_flow.h"

namespace linefigs {

ProgramStep figureStep(FigureKind kind) {
    switch (kind) {
        case FigureKind::Line:
            return ProgramStep::LineFigure;
        case FigureKind::Angle:
            return ProgramStep::AngleFigure;
        case FigureKind::TriAng:
            return ProgramStep::TriAngFigure;
    }
    return ProgramStep::LineFigure;
}

namespace {
// After a finished figure: Line and Angle figures repeat their own kind whatever
// the selection says; a TriAng figure goes back to the dispatch.
ProgramStep afterFigure(ProgramStep figure) {
    return figure == ProgramStep::TriAngFigure ? ProgramStep::Dispatch : figure;
}
}  // namespace

ProgramState nextState(ProgramState current, Outcome outcome, FigureKind selected) {
    // Changes the step but carries afterSelection along unchanged.
    const auto go = [&](ProgramStep step) { return ProgramState{step, current.afterSelection}; };
    if (outcome == Outcome::Stop) return go(ProgramStep::Stopped);
    if (outcome == Outcome::EndRequested) return go(ProgramStep::NormalEnd);

    switch (current.step) {
        case ProgramStep::Menu:
            return go(ProgramStep::Dispatch);
        case ProgramStep::Dispatch:
            return go(figureStep(selected));
        case ProgramStep::SelectionWait:
            // Resumes where the interrupted figure would have gone. After a Line figure, pressing
            // 2 stores the selection but continues with LineFigure; after a TriAng figure it goes
            // to the dispatch, which then picks Angle.
            return go(current.afterSelection);
        case ProgramStep::LineFigure:
        case ProgramStep::AngleFigure:
        case ProgramStep::TriAngFigure:
            switch (outcome) {
                case Outcome::ToMenu:
                    return go(ProgramStep::Menu);
                case Outcome::ToSelectionWait:
                    // The only transition that sets afterSelection; the wait step reads it back.
                    return {ProgramStep::SelectionWait, afterFigure(current.step)};
                default:
                    return go(afterFigure(current.step));
            }
        case ProgramStep::NormalEnd:
        case ProgramStep::Stopped:
            return current;
    }
    return current;
}

}  // namespace linefigs
