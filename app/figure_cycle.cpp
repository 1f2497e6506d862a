/*
 * Runs a figure as four phases in a fixed order and turns the key checks between steps into an
 * Outcome for the top-level loop. The cycle functions differ only in what they prepare before the
 * shared phase sequence. Offsets live in the program state and must stay unchanged from draw pass
 * to erase pass, or the erase pass would miss the lines drawn.
 */
#include "app/figure_cycle.h"

#include "app/figure_drawing.h"
#include "app/figure_program.h"
#include "app/key_check.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
ProgramLocation locationOf(Phase phase) {
    switch (phase) {
        case Phase::DrawPass:
            return ProgramLocation::DrawPass;
        case Phase::FirstPause:
            return ProgramLocation::FirstPause;
        case Phase::ErasePass:
            return ProgramLocation::ErasePass;
        case Phase::ClosingPause:
            return ProgramLocation::ClosingPause;
    }
    return ProgramLocation::None;
}

// Offsets come before the scheme because both draw from the same generator; swapping them would
// change this figure and those after it.
Outcome cycleRound(FigureProgram& program, FigureKind kind) {
    program.location = ProgramLocation::FigureStart;
    program.screen.clear();
    program.offsets = drawOffsets(program.random);
    pickScheme(program.random, program.screen, program.schemes);
    return runFigure(program, kind);
}
}  // namespace

Outcome escapeOutcome(Phase phase) {
    return phase == Phase::ClosingPause ? Outcome::ToSelectionWait : Outcome::ToMenu;
}

Outcome runPhase(FigureProgram& program, FigureKind kind, Phase phase) {
    program.location = locationOf(phase);
    const bool drawing = phase == Phase::DrawPass || phase == Phase::ErasePass;
    const int steps = drawing ? passSteps : pausePolls;
    const PollPurpose purpose = drawing ? PollPurpose::DrawingStep : PollPurpose::PauseStep;
    // The poll follows the step, so Esc or a stop takes effect with step n already on the screen.
    // A full figure makes 361 + 400 + 361 + 400 = 1522 such checks.
    for (int n = 0; n < steps; ++n) {
        if (drawing) {
            drawStep(program.screen, program.coordinates, kind, program.offsets, n,
                     phase == Phase::ErasePass);
        }
        switch (keyCheck(program, purpose)) {
            case KeyCheck::CarryOn:
                break;
            case KeyCheck::Escape:
                return escapeOutcome(phase);
            case KeyCheck::Stop:
                return Outcome::Stop;
        }
    }
    return Outcome::Completed;
}

Outcome runFigure(FigureProgram& program, FigureKind kind) {
    program.platform.figureBegins(kind, program.random.state());
    for (Phase phase :
         {Phase::DrawPass, Phase::FirstPause, Phase::ErasePass, Phase::ClosingPause}) {
        const Outcome outcome = runPhase(program, kind, phase);
        // Leaving early skips the erase pass; a partly drawn figure then stays until the menu
        // clears the screen.
        if (outcome != Outcome::Completed) return outcome;
    }
    return Outcome::Completed;
}

// Only a TriAng figure uses these offsets and this scheme. Line and Angle rounds draw their own
// straight afterwards, but the draws made here still move the generator on.
Outcome dispatchCycle(FigureProgram& program) {
    program.location = ProgramLocation::Dispatch;
    program.offsets = drawOffsets(program.random);
    pickScheme(program.random, program.screen, program.schemes);
    return Outcome::Completed;
}

Outcome lineCycle(FigureProgram& program) {
    return cycleRound(program, FigureKind::Line);
}

Outcome angleCycle(FigureProgram& program) {
    return cycleRound(program, FigureKind::Angle);
}

Outcome triAngFigure(FigureProgram& program) {
    return runFigure(program, FigureKind::TriAng);
}

// The selection is a float, but 2 and 3 are exact in it, so equality works. Anything else,
// including the initial 0, reads as Line.
FigureKind selectedKind(const FigureProgram& program) {
    if (program.selection == 2) return FigureKind::Angle;
    if (program.selection == 3) return FigureKind::TriAng;
    return FigureKind::Line;
}

}  // namespace linefigs
