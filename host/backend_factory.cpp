/*
 * Turns the requested backend kind into a backend object, or into nullptr with a message in
 * `error`. An explicitly named kind is tried alone, while automatic moves from window to terminal
 * and ends in an error instead of going headless unasked. What the process finds around it comes
 * in as a BackendEnvironment, so the choice between window and terminal rests on the arguments
 * alone.
 */
#include "host/backend_factory.h"

#include <unistd.h>

#include <cstdlib>

namespace {
// A variable set to an empty string counts as not set, so DISPLAY="" does not announce a display.
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}
}  // namespace

BackendEnvironment currentEnvironment() {
    return {isSet("DISPLAY") || isSet("WAYLAND_DISPLAY"), isatty(STDOUT_FILENO) == 1};
}

std::unique_ptr<Backend> makeBackend(const HostOptions& options, Screen& screen, Keyboard& keyboard,
                                     const BackendEnvironment& environment, std::string& error) {
    std::unique_ptr<Backend> backend;
    switch (options.backend) {
        case BackendKind::headless:
            return makeHeadlessBackend(options, screen, keyboard);
        case BackendKind::window:
            backend = makeWindowBackend(options, screen, keyboard);
            if (!backend)
                error = "cannot open a window (is there a display?); try --backend headless";
            return backend;
        case BackendKind::terminal:
            backend = makeTerminalBackend(options, screen, keyboard);
            if (!backend) {
                error = "cannot show the picture in this terminal; try --backend headless";
            }
            return backend;
        case BackendKind::automatic:
            // A display that is announced but cannot be opened leaves `backend` null, so the
            // terminal still gets its turn.
            if (environment.hasDisplay) backend = makeWindowBackend(options, screen, keyboard);
            if (!backend && environment.stdoutIsTty) {
                backend = makeTerminalBackend(options, screen, keyboard);
            }
            if (!backend) {
                error =
                    "no display and no terminal to show the picture on; give --backend "
                    "headless to run without one";
            }
            return backend;
    }
    return backend;
}
