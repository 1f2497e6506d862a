#pragma once

#include <memory>
#include <stdexcept>

#include "app/platform.h"
#include "app/program.h"
#include "host/figures/figure_skip.h"
#include "host/options/options.h"

namespace linefigs {

class Keyboard;
class Screen;

// A platform the program runs on: a window, a terminal, or nothing at all.
class Backend : public Platform {
  public:
    // The program has ended. Leaves what the end shows (an error report stays
    // readable), gives the platform back and returns the exit status.
    virtual int finish(const ProgramEnd& end) = 0;
    // True when the picture is drawn on the terminal standard error goes to,
    // so a message must wait until finish() has given the terminal back.
    virtual bool drawsOnTheTerminal() const { return false; }
    // While the figures before the one to show are drawn unseen (--figure),
    // none of their polls comes to the backend; this comes instead, a few
    // dozen times a second, so that the platform is still answered (a close,
    // a redraw) and shows how far the skip has come in place of the run.
    // Keys typed meanwhile go into `typed`, never to the program. False when
    // the run must stop now.
    virtual bool whileUnseen(const SkipProgress& /*progress*/, Keyboard& /*typed*/) { return true; }
};

// Thrown by a backend's maker when what the command line names cannot be had
// (a window id that names no window): like any other bad argument, the
// message alone ends the program with status 2.
class BackendRefusal : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::unique_ptr<Backend> makeHeadlessBackend(const HostOptions& options, Screen& screen,
                                             Keyboard& keyboard);
// These return nullptr when the platform cannot be had (no display, no terminal).
std::unique_ptr<Backend> makeWindowBackend(const HostOptions& options, Screen& screen,
                                           Keyboard& keyboard);
// The window backend as a screensaver: draws where screensaverTarget() says,
// takes no keys and lets the display's screen saver run.
std::unique_ptr<Backend> makeScreensaverBackend(const HostOptions& options, Screen& screen,
                                                Keyboard& keyboard);
std::unique_ptr<Backend> makeTerminalBackend(const HostOptions& options, Screen& screen,
                                             Keyboard& keyboard);

}  // namespace linefigs
