/*
 * Checks the rules that lead the program from one step to the next, without running any step. A
 * step ends with an outcome, and nextState combines that with the current state and the selected
 * figure kind to give the next state. A state is a pair: the step to run, and the step to resume
 * once a selection wait is over. escapeOutcome supplies the outcome for Esc, which depends on the
 * phase a figure is in.
 */
#include "app/program_flow.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/figure_cycle.h"

namespace linefigs {

namespace {

using S = ProgramStep;
using O = Outcome;

TEST(ProgramFlow, NextStepAfterEachOutcome) {
    // One row of the transition table; rule is the text shown when the row fails.
    struct Case {
        const char* rule;
        ProgramState from;
        Outcome outcome;
        FigureKind selected;
        ProgramState to;
    };
    // The second half of a state changes only in the rows with ToSelectionWait, which store where
    // to resume: LineFigure after a Line figure, Dispatch after a TriAng one. The other rows carry
    // it along as it was. Some rows select a kind other than the running one on purpose: a Line
    // cycle with Angle selected stays with Line, because only Dispatch looks at the selection.
    // After a TriAng figure the wait leads to Dispatch, so selecting Line there gives LineFigure
    // one transition later.
    const std::vector<Case> cases = {
        {"a selection at the menu starts the dispatch",
         {S::Menu, S::Menu},
         O::Completed,
         FigureKind::Line,
         {S::Dispatch, S::Menu}},
        {"Esc at the menu ends the program",
         {S::Menu, S::Menu},
         O::EndRequested,
         FigureKind::Line,
         {S::NormalEnd, S::Menu}},
        {"the dispatch branches on the selection: 1",
         {S::Dispatch, S::Menu},
         O::Completed,
         FigureKind::Line,
         {S::LineFigure, S::Menu}},
        {"the dispatch branches on the selection: 2",
         {S::Dispatch, S::Menu},
         O::Completed,
         FigureKind::Angle,
         {S::AngleFigure, S::Menu}},
        {"the dispatch branches on the selection: 3",
         {S::Dispatch, S::Menu},
         O::Completed,
         FigureKind::TriAng,
         {S::TriAngFigure, S::Menu}},
        {"a Line cycle keeps its kind",
         {S::LineFigure, S::Menu},
         O::Completed,
         FigureKind::Angle,
         {S::LineFigure, S::Menu}},
        {"an Angle cycle keeps its kind",
         {S::AngleFigure, S::Menu},
         O::Completed,
         FigureKind::TriAng,
         {S::AngleFigure, S::Menu}},
        {"a TriAng figure goes back to the dispatch",
         {S::TriAngFigure, S::Menu},
         O::Completed,
         FigureKind::TriAng,
         {S::Dispatch, S::Menu}},
        {"Esc while drawing goes to the menu",
         {S::AngleFigure, S::Menu},
         O::ToMenu,
         FigureKind::Angle,
         {S::Menu, S::Menu}},
        {"Esc in a Line closing pause waits, then goes on with Line",
         {S::LineFigure, S::Menu},
         O::ToSelectionWait,
         FigureKind::Line,
         {S::SelectionWait, S::LineFigure}},
        {"Esc in a TriAng closing pause waits, then dispatches",
         {S::TriAngFigure, S::Menu},
         O::ToSelectionWait,
         FigureKind::TriAng,
         {S::SelectionWait, S::Dispatch}},
        {"a digit in the selection wait resumes the Line cycle whatever it says",
         {S::SelectionWait, S::LineFigure},
         O::Completed,
         FigureKind::Angle,
         {S::LineFigure, S::LineFigure}},
        {"a digit after a TriAng figure leads to the dispatch",
         {S::SelectionWait, S::Dispatch},
         O::Completed,
         FigureKind::Line,
         {S::Dispatch, S::Dispatch}},
        {"Esc in the selection wait ends the program",
         {S::SelectionWait, S::Dispatch},
         O::EndRequested,
         FigureKind::Line,
         {S::NormalEnd, S::Dispatch}},
        {"a stop ends every step",
         {S::TriAngFigure, S::Menu},
         O::Stop,
         FigureKind::Line,
         {S::Stopped, S::Menu}},
        {"a stop in the wait",
         {S::SelectionWait, S::LineFigure},
         O::Stop,
         FigureKind::Line,
         {S::Stopped, S::LineFigure}},
    };
    for (const Case& c : cases) {
        // EXPECT lets the remaining rows run after a mismatch, so one run shows all the rules that
        // broke.
        EXPECT_EQ(nextState(c.from, c.outcome, c.selected), c.to) << c.rule;
    }
}

TEST(ProgramFlow, EscLeadsToTheMenuFromAllPhasesButTheClosingPause) {
    // These outcomes feed the table above: ToMenu leads straight to the menu, where a second Esc
    // ends the program. ToSelectionWait leads to the wait, from which a digit resumes the figures
    // and Esc ends the program.
    EXPECT_EQ(escapeOutcome(Phase::DrawPass), Outcome::ToMenu);
    EXPECT_EQ(escapeOutcome(Phase::FirstPause), Outcome::ToMenu);
    EXPECT_EQ(escapeOutcome(Phase::ErasePass), Outcome::ToMenu);
    EXPECT_EQ(escapeOutcome(Phase::ClosingPause), Outcome::ToSelectionWait);
}

}  // namespace

}  // namespace linefigs
