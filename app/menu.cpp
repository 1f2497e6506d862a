#include "app/menu.h"

#include "app/figure_program.h"
#include "app/key_check.h"
#include "screen/screen.h"
#include "support/number_parser.h"

namespace linefigs {

Outcome showMenu(FigureProgram& program) {
    Screen& screen = program.screen;
    program.location = ProgramLocation::MenuScreen;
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
    if (outcome != Outcome::Completed) return outcome;
    program.location = ProgramLocation::MenuClear;
    screen.clear();
    return outcome;
}

Outcome waitSelection(FigureProgram& program) {
    program.location = ProgramLocation::SelectionWait;
    for (;;) {
        const std::optional<KeyString> key = pollKey(program, PollPurpose::Waiting);
        if (!key) return Outcome::Stop;
        if (key->empty()) continue;
        if (*key == program.esc) return Outcome::EndRequested;
        // Any key string reads as a number; all but the digits read as 0.
        program.selection = toNumber(key->view());
        if (program.selection >= 1 && program.selection <= 3) return Outcome::Completed;
    }
}

}  // namespace linefigs
