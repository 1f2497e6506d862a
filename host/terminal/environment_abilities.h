#pragma once

#include "host/terminal/terminal_style.h"

// What the terminal understands as far as its environment (TERM, COLORTERM,
// TERM_PROGRAM, TMUX and the like) tells, by libchafa's database; SSH and
// multiplexers from their variables.
TerminalAbilities environmentAbilities();
