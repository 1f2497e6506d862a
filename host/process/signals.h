#pragma once

namespace linefigs {

class Keyboard;

// The window and terminal backends' signal hooks. SIGINT is the keyboard's break
// request (the next poll yields code 3), never an end. SIGTERM and SIGHUP are
// remembered; the backend sees them at its next poll and ends cleanly.
void installSignalHandlers(Keyboard& keyboard);
// The headless backend's and the screensaver's, which take no keys: SIGINT,
// SIGTERM and SIGHUP, each remembered as above, so that Ctrl-C too ends the
// run at its next poll, with the recording and the screenshot written.
void installStopSignalHandlers();
// Gives SIGINT, SIGTERM and SIGHUP their ends back, as with
// installEndingSignalCleanup.
void removeSignalHandlers();

// For the whole run, from its start: every other signal whose default ends
// the process (SIGQUIT, SIGPIPE, SIGUSR1, ...), and SIGINT, SIGTERM and SIGHUP
// while no backend hooks them, still ends it so, but first removes the files
// half written (see temporary_files.h). A signal the caller ignores stays ignored.
void installEndingSignalCleanup();
// What such a signal does first, before the files go (nullptr: nothing): the
// terminal front end gives the terminal back. `hook` must be safe in a
// signal handler.
void setEndingHook(void (*hook)());

// The SIGTERM or SIGHUP received so far (SIGINT too where it stops), or 0.
int pendingStopSignal();
// Whether one has come: what every wait of the run gives way to.
bool stopRequested();

}  // namespace linefigs
