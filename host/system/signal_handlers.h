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

}  // namespace linefigs
