#include "app/program_flow.h"

namespace linefigs {

ProgramStep figureStep(FigureKind kind) {
    switch (kind) {
        case FigureKind::Line:
            return ProgramStep::lineFigure;
        case FigureKind::Angle:
            return ProgramStep::angleFigure;
        case FigureKind::TriAng:
            return ProgramStep::triAngFigure;
    }
    return ProgramStep::lineFigure;
}

namespace {
// After a finished figure: Line and Angle figures repeat their own kind whatever
// the selection says; a TriAng figure goes back to the dispatch.
ProgramStep afterFigure(ProgramStep figure) {
    return figure == ProgramStep::triAngFigure ? ProgramStep::dispatch : figure;
}
}  // namespace

ProgramState nextState(ProgramState current, Outcome outcome, FigureKind selected) {
    const auto go = [&](ProgramStep step) { return ProgramState{step, current.afterSelection}; };
    if (outcome == Outcome::stop) return go(ProgramStep::stopped);
    if (outcome == Outcome::endRequested) return go(ProgramStep::normalEnd);

    switch (current.step) {
        case ProgramStep::menu:
            return go(ProgramStep::dispatch);
        case ProgramStep::dispatch:
            return go(figureStep(selected));
        case ProgramStep::selectionWait:
            return go(current.afterSelection);
        case ProgramStep::lineFigure:
        case ProgramStep::angleFigure:
        case ProgramStep::triAngFigure:
            switch (outcome) {
                case Outcome::toMenu:
                    return go(ProgramStep::menu);
                case Outcome::toSelectionWait:
                    return {ProgramStep::selectionWait, afterFigure(current.step)};
                default:
                    return go(afterFigure(current.step));
            }
        case ProgramStep::normalEnd:
        case ProgramStep::stopped:
            return current;
    }
    return current;
}

}  // namespace linefigs
