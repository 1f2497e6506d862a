#pragma once

namespace linefigs {

struct FigureProgram;

// Seeds the random source from the clock's seconds, shows the loading screen,
// loads the coordinate set and fills the scheme table. The menu comes next.
void start(FigureProgram& program);

}  // namespace linefigs
