#pragma once

#include "host/terminal/terminal_style.h"

namespace linefigs {

// What the terminal understands as far as its environment (TERM, COLORTERM,
// TERM_PROGRAM, TMUX and the like) tells, by libchafa's database; SSH and
// multiplexers from their variables.
TerminalAbilities environmentAbilities();

}  // namespace linefigs
