#pragma once

#include <span>

namespace linefigs {

// Installs `handler` for `sig` so that it stays installed after each signal
// and an interrupted read or wait goes on.
void setSignalHandler(int sig, void (*handler)(int));

// The signals by which the system asks a program to end: SIGTERM, and SIGHUP
// (a terminal gone) where there is one, SIGBREAK (Ctrl+Break in a console)
// on Windows.
std::span<const int> stopSignals();

// The other signals whose default ends the process, but for the faults of
// the program itself (SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM, the real-time
// ones, ...); none on Windows.
std::span<const int> endingSignals();

// Whether `sig` has its default action still: neither ignored (nohup, a
// shell's trap "") nor handled by someone else.
bool signalHasItsDefault(int sig);

}  // namespace linefigs
