#pragma once

#include <string_view>

#include "host/terminal/terminal_style.h"

namespace linefigs {

// What the terminal understands as far as its environment (TERM, COLORTERM,
// TERM_PROGRAM, TMUX and the like) tells, by libchafa's database; SSH and
// multiplexers from their variables.
TerminalAbilities environmentAbilities();

// Whether a terminal of this TERM takes a window title: the consoles and the
// old hardware terminals say by their names that they have no title, and
// would show the sequence as text.
bool takesTitle(std::string_view term);

}  // namespace linefigs
