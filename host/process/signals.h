#pragma once

namespace linefigs {

class Keyboard;

// The window and terminal backends' signal hooks. SIGINT is the keyboard's break
// request (the next poll yields code 3), never an end. SIGTERM and SIGHUP are
// remembered; the backend sees them at its next poll and ends cleanly.
void installSignalHandlers(Keyboard& keyboard);
// The headless backend's: only SIGTERM and SIGHUP, remembered as above; SIGINT
// keeps its default, so a run without a screen still dies at Ctrl-C.
void installStopSignalHandlers();
void removeSignalHandlers();

// The SIGTERM or SIGHUP received so far, or 0.
int pendingStopSignal();

}  // namespace linefigs
