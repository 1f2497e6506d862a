#pragma once

#include "app/program_flow.h"

namespace linefigs {

struct FigureProgram;

// The menu screen, a selection wait, then a cleared screen. Outcome::Completed
// once a selection is made, Outcome::EndRequested on Esc.
Outcome showMenu(FigureProgram& program);

// Polls until "1", "2" or "3" (stored as the selection) or Esc.
Outcome waitSelection(FigureProgram& program);

}  // namespace linefigs
