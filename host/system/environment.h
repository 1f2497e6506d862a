#pragma once

namespace linefigs {

// Whether a window can be opened: a display is named (X11, Wayland), or the
// system always has a desktop (Windows).
bool displayAvailable();

// Whether standard output is a terminal.
bool standardOutputIsTerminal();

}  // namespace linefigs
