#include "app/menu.h"

#include "app/figure_program.h"
#include "app/key_check.h"
#include "screen/screen.h"
#include "support/number_parser.h"

namespace linefigs {

Outcome showMenu(FigureProgram& program) {
    Screen& screen = program.screen;
    program.location = ProgramLocation::menuScreen;
    // Only the background: the text keeps the palette of the last figure.
    screen.setColours(9);
    screen.clear();
    screen.locate(12, 6);
    screen.printLine("Line(1)..Angle(2)..TriAng(3)");
    screen.locate(14, 11);
    screen.printLine("(Select by Number)");
    screen.locate(16, 3);
    screen.printLine("Use space bar to freeze .. ESC to Exit");

    const Outcome outcome = waitSelection(program);
    if (outcome != Outcome::completed) return outcome;
    program.location = ProgramLocation::menuClear;
    screen.clear();
    return outcome;
}

Outcome waitSelection(FigureProgram& program) {
    program.location = ProgramLocation::selectionWait;
    for (;;) {
        const std::optional<KeyString> key = pollKey(program, PollPurpose::waiting);
        if (!key) return Outcome::stop;
        if (key->empty()) continue;
        if (*key == program.esc) return Outcome::endRequested;
        // Any key string reads as a number; all but the digits read as 0.
        program.selection = toNumber(key->view());
        if (program.selection >= 1 && program.selection <= 3) return Outcome::completed;
    }
}

}  // namespace linefigs
