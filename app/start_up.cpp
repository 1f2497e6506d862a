#include "app/start_up.h"

#include <string>

#include "app/coordinate_loading.h"
#include "app/figure_cycle.h"
#include "app/figure_program.h"
#include "app/platform.h"
#include "screen/screen.h"
#include "support/time_of_day.h"

namespace linefigs {

void start(FigureProgram& program) {
    program.location = ProgramLocation::Seeding;
    const std::string seconds = rightChars(timeString(program.platform.timeOfDay()), 2);
    program.random.seed(static_cast<std::int16_t>((seconds[0] - '0') * 10 + (seconds[1] - '0')));
    // Only the draws of the figures passed are left out, so the run reaches
    // the state their drawing would have left. Whole periods of the
    // generator change nothing and are left out first.
    program.random.skip(program.figuresPassed % RandomSource::period * drawsPerFigure);

    program.location = ProgramLocation::ModeSwitch;
    program.screen.setMode(1, 0);

    program.location = ProgramLocation::LoadingMessage;
    program.screen.locate(12, 12);
    program.screen.printLine("LOADING DATA ....");

    program.location = ProgramLocation::Loading;
    program.coordinates = loadCoordinates(program.files, program.dataFile);
    if (const ReadingFacts* facts = program.files.readingFacts(coordinateFileNumber))
        program.platform.coordinatesLoaded(*facts);

    program.location = ProgramLocation::SchemeTable;
    fillSchemeTable(program.schemes);
}

}  // namespace linefigs
