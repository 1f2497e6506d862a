#include "app/figure_cycle.h"

#include "app/figure_drawing.h"
#include "app/figure_program.h"
#include "app/key_check.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
ProgramLocation locationOf(Phase phase) {
    switch (phase) {
        case Phase::drawPass:
            return ProgramLocation::drawPass;
        case Phase::firstPause:
            return ProgramLocation::firstPause;
        case Phase::erasePass:
            return ProgramLocation::erasePass;
        case Phase::closingPause:
            return ProgramLocation::closingPause;
    }
    return ProgramLocation::none;
}

Outcome cycleRound(FigureProgram& program, FigureKind kind) {
    program.location = ProgramLocation::figureStart;
    program.screen.clear();
    program.offsets = drawOffsets(program.random);
    pickScheme(program.random, program.screen, program.schemes);
    return runFigure(program, kind);
}
}  // namespace

Outcome escapeOutcome(Phase phase) {
    return phase == Phase::closingPause ? Outcome::toSelectionWait : Outcome::toMenu;
}

Outcome runPhase(FigureProgram& program, FigureKind kind, Phase phase) {
    program.location = locationOf(phase);
    const bool drawing = phase == Phase::drawPass || phase == Phase::erasePass;
    const int steps = drawing ? passSteps : pausePolls;
    const PollPurpose purpose = drawing ? PollPurpose::drawingStep : PollPurpose::pauseStep;
    for (int n = 0; n < steps; ++n) {
        if (drawing) {
            drawStep(program.screen, program.coordinates, kind, program.offsets, n,
                     phase == Phase::erasePass);
        }
        switch (keyCheck(program, purpose)) {
            case KeyCheck::carryOn:
                break;
            case KeyCheck::escape:
                return escapeOutcome(phase);
            case KeyCheck::stop:
                return Outcome::stop;
        }
    }
    return Outcome::completed;
}

Outcome runFigure(FigureProgram& program, FigureKind kind) {
    for (Phase phase :
         {Phase::drawPass, Phase::firstPause, Phase::erasePass, Phase::closingPause}) {
        const Outcome outcome = runPhase(program, kind, phase);
        if (outcome != Outcome::completed) return outcome;
    }
    return Outcome::completed;
}

Outcome dispatchCycle(FigureProgram& program) {
    program.location = ProgramLocation::dispatch;
    program.offsets = drawOffsets(program.random);
    pickScheme(program.random, program.screen, program.schemes);
    return Outcome::completed;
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

FigureKind selectedKind(const FigureProgram& program) {
    if (program.selection == 2) return FigureKind::Angle;
    if (program.selection == 3) return FigureKind::TriAng;
    return FigureKind::Line;
}

}  // namespace linefigs
