#include "app/program_flow.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/figure_cycle.h"

namespace linefigs {

namespace {

using S = ProgramStep;
using O = Outcome;

TEST(ProgramFlow, NextStepAfterEachOutcome) {
    struct Case {
        const char* rule;
        ProgramState from;
        Outcome outcome;
        FigureKind selected;
        ProgramState to;
    };
    const std::vector<Case> cases = {
        {"a selection at the menu starts the dispatch",
         {S::menu, S::menu},
         O::completed,
         FigureKind::Line,
         {S::dispatch, S::menu}},
        {"Esc at the menu ends the program",
         {S::menu, S::menu},
         O::endRequested,
         FigureKind::Line,
         {S::normalEnd, S::menu}},
        {"the dispatch branches on the selection: 1",
         {S::dispatch, S::menu},
         O::completed,
         FigureKind::Line,
         {S::lineFigure, S::menu}},
        {"the dispatch branches on the selection: 2",
         {S::dispatch, S::menu},
         O::completed,
         FigureKind::Angle,
         {S::angleFigure, S::menu}},
        {"the dispatch branches on the selection: 3",
         {S::dispatch, S::menu},
         O::completed,
         FigureKind::TriAng,
         {S::triAngFigure, S::menu}},
        {"a Line cycle keeps its kind",
         {S::lineFigure, S::menu},
         O::completed,
         FigureKind::Angle,
         {S::lineFigure, S::menu}},
        {"an Angle cycle keeps its kind",
         {S::angleFigure, S::menu},
         O::completed,
         FigureKind::TriAng,
         {S::angleFigure, S::menu}},
        {"a TriAng figure goes back to the dispatch",
         {S::triAngFigure, S::menu},
         O::completed,
         FigureKind::TriAng,
         {S::dispatch, S::menu}},
        {"Esc while drawing goes to the menu",
         {S::angleFigure, S::menu},
         O::toMenu,
         FigureKind::Angle,
         {S::menu, S::menu}},
        {"Esc in a Line closing pause waits, then goes on with Line",
         {S::lineFigure, S::menu},
         O::toSelectionWait,
         FigureKind::Line,
         {S::selectionWait, S::lineFigure}},
        {"Esc in a TriAng closing pause waits, then dispatches",
         {S::triAngFigure, S::menu},
         O::toSelectionWait,
         FigureKind::TriAng,
         {S::selectionWait, S::dispatch}},
        {"a digit in the selection wait resumes the Line cycle whatever it says",
         {S::selectionWait, S::lineFigure},
         O::completed,
         FigureKind::Angle,
         {S::lineFigure, S::lineFigure}},
        {"a digit after a TriAng figure leads to the dispatch",
         {S::selectionWait, S::dispatch},
         O::completed,
         FigureKind::Line,
         {S::dispatch, S::dispatch}},
        {"Esc in the selection wait ends the program",
         {S::selectionWait, S::dispatch},
         O::endRequested,
         FigureKind::Line,
         {S::normalEnd, S::dispatch}},
        {"a stop ends every step",
         {S::triAngFigure, S::menu},
         O::stop,
         FigureKind::Line,
         {S::stopped, S::menu}},
        {"a stop in the wait",
         {S::selectionWait, S::lineFigure},
         O::stop,
         FigureKind::Line,
         {S::stopped, S::lineFigure}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nextState(c.from, c.outcome, c.selected), c.to) << c.rule;
    }
}

TEST(ProgramFlow, EscLeadsToTheMenuFromAllPhasesButTheClosingPause) {
    EXPECT_EQ(escapeOutcome(Phase::drawPass), Outcome::toMenu);
    EXPECT_EQ(escapeOutcome(Phase::firstPause), Outcome::toMenu);
    EXPECT_EQ(escapeOutcome(Phase::erasePass), Outcome::toMenu);
    EXPECT_EQ(escapeOutcome(Phase::closingPause), Outcome::toSelectionWait);
}

}  // namespace

}  // namespace linefigs
