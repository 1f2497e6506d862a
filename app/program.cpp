/*
 * Drives one run as a loop over program steps: a step runs to an Outcome, and nextState turns that
 * outcome and the selected kind into the following step until a final one comes up. The steps
 * share one FigureProgram, whose location is set ahead of the work so that an error caught at the
 * top can name the step it came from. Start-up runs first because it loads the coordinates and
 * fills the scheme table.
 */
#include "app/program.h"

#include "app/coordinate_loading.h"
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
        case ProgramStep::Menu:
            return showMenu(program);
        case ProgramStep::Dispatch:
            return dispatchCycle(program);
        case ProgramStep::LineFigure:
            return lineCycle(program);
        case ProgramStep::AngleFigure:
            return angleCycle(program);
        case ProgramStep::TriAngFigure:
            return triAngFigure(program);
        case ProgramStep::SelectionWait:
            return waitSelection(program);
        case ProgramStep::NormalEnd:
        case ProgramStep::Stopped:
            break;
    }
    // The loop tests isFinal before calling, so the two final steps do not get here from
    // runProgram.
    return Outcome::Stop;
}

// Esc while a selection was awaited: through the two-colour mode back to the
// text mode the program started in.
void endNormally(FigureProgram& program) {
    program.location = ProgramLocation::Ending;
    program.screen.setMode(2, 0, 0);
    program.location = ProgramLocation::Closing;
    program.screen.lineEnd();
    program.files.closeAll();
    if (program.screen.mode() != ScreenMode::Text) program.screen.setMode(0, 0);
}

// The report stays on the screen in whatever mode is in force.
ProgramEnd endWithReport(FigureProgram& program, const RunTimeError& error) {
    // Built before anything is printed, from the location the failing step left: Loading gives
    // 0004 as the first half.
    ProgramEnd end{EndKind::Error,
                   errorReport(error.message(), static_cast<std::uint16_t>(program.location),
                               static_cast<std::uint16_t>(error.service())),
                   error.detail()};
    // Copied by value, so the result outlives the program's file table.
    if (const ReadingFacts* facts = program.files.readingFacts(coordinateFileNumber))
        end.data = *facts;
    program.screen.lineEnd();
    program.screen.printText(end.report);
    program.screen.lineEnd();
    program.screen.lineEnd();
    program.files.closeAll();
    return end;
}
}  // namespace

ProgramEnd runProgram(Platform& platform, Screen& screen, Keyboard& keyboard,
                      std::string_view dataFile, std::uint64_t figuresPassed,
                      FileSystem& fileSystem) {
    // Declared outside the try block so the handlers can still read its location and close its
    // files.
    FigureProgram program(platform, screen, keyboard, fileSystem);
    if (!dataFile.empty()) program.dataFile = dataFile;
    // Must be set before start, which skips the random source by it.
    program.figuresPassed = figuresPassed;
    try {
        start(program);
        ProgramState state;
        while (!isFinal(state.step)) {
            const Outcome outcome = runStep(program, state.step);
            state = nextState(state, outcome, selectedKind(program));
        }
        if (state.step == ProgramStep::Stopped) {
            program.files.closeAll();
            return {EndKind::Stopped, {}, {}};
        }
        // Still inside the try, so a run-time error while ending is reported too.
        endNormally(program);
        return {EndKind::Normal, {}, {}};
    } catch (const RunTimeError& error) {
        return endWithReport(program, error);
    } catch (const ReadingStopped&) {
        // The coordinates were being loaded: nothing is drawn yet to keep.
        program.files.closeAll();
        return {EndKind::Stopped, {}, {}};
    }
}

}  // namespace linefigs
