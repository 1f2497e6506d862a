#include "app/program.h"

#include "app/error_report.h"
#include "app/figure_cycle.h"
#include "app/figure_program.h"
#include "app/menu.h"
#include "app/program_flow.h"
#include "app/start_up.h"
#include "screen/screen.h"
#include "support/run_time_error.h"

namespace linefigs {

namespace {
Outcome runStep(FigureProgram& program, ProgramStep step) {
    switch (step) {
        case ProgramStep::menu:
            return showMenu(program);
        case ProgramStep::dispatch:
            return dispatchCycle(program);
        case ProgramStep::lineFigure:
            return lineCycle(program);
        case ProgramStep::angleFigure:
            return angleCycle(program);
        case ProgramStep::triAngFigure:
            return triAngFigure(program);
        case ProgramStep::selectionWait:
            return waitSelection(program);
        case ProgramStep::normalEnd:
        case ProgramStep::stopped:
            break;
    }
    return Outcome::stop;
}

// Esc while a selection was awaited: through the two-colour mode back to the
// text mode the program started in.
void endNormally(FigureProgram& program) {
    program.location = ProgramLocation::ending;
    program.screen.setMode(2, 0, 0);
    program.location = ProgramLocation::closing;
    program.screen.lineEnd();
    program.files.closeAll();
    if (program.screen.mode() != ScreenMode::Text) program.screen.setMode(0, 0);
}

// The report stays on the screen in whatever mode is in force.
ProgramEnd endWithReport(FigureProgram& program, const RunTimeError& error) {
    ProgramEnd end{EndKind::error,
                   errorReport(error.message(), static_cast<std::uint16_t>(program.location),
                               static_cast<std::uint16_t>(error.service())),
                   error.detail()};
    program.screen.lineEnd();
    program.screen.printText(end.report);
    program.screen.lineEnd();
    program.screen.lineEnd();
    program.files.closeAll();
    return end;
}
}  // namespace

ProgramEnd runProgram(Platform& platform, Screen& screen, Keyboard& keyboard) {
    FigureProgram program(platform, screen, keyboard);
    try {
        start(program);
        ProgramState state;
        while (!isFinal(state.step)) {
            const Outcome outcome = runStep(program, state.step);
            state = nextState(state, outcome, selectedKind(program));
        }
        if (state.step == ProgramStep::stopped) {
            program.files.closeAll();
            return {EndKind::stopped, {}, {}};
        }
        endNormally(program);
        return {EndKind::normal, {}, {}};
    } catch (const RunTimeError& error) {
        return endWithReport(program, error);
    }
}

}  // namespace linefigs
