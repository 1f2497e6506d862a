/*
 * Picks the backend for a run and words the reason when there is none. Headless is settled first,
 * then the screensaver, then the backend named in the options; only the automatic choice looks at
 * the environment and tries a second module. The window, screensaver and terminal backends come
 * through loadBackend, whose result is read in two parts: a load error, or a null backend without
 * one.
 */
#include "host/launch/backend_factory.h"

#include "host/modules/backend_modules.h"
#include "host/system/environment.h"

namespace linefigs {

BackendEnvironment currentEnvironment() {
    return {displayAvailable(), standardOutputIsTerminal()};
}

std::unique_ptr<Backend> makeBackend(const HostOptions& options, Screen& screen, Keyboard& keyboard,
                                     const BackendEnvironment& environment, std::string& error) {
    std::unique_ptr<Backend> backend;
    std::string loadError;
    // Tested before the screensaver flag, so a headless run never loads a module even when both
    // are set.
    if (options.backend == BackendKind::Headless) {
        return makeHeadlessBackend(options, screen, keyboard);
    }
    if (options.screensaver) {
        backend = loadBackend(BackendModule::Screensaver, options, screen, keyboard, loadError);
        // A load error means the module itself failed; a null backend without one means it loaded
        // but could not use the display. The two get different messages, here and in the cases
        // below.
        if (!loadError.empty()) {
            error = "cannot load the window backend: " + loadError;
        } else if (!backend) {
            error = "cannot draw on the display as a screensaver (is there one?)";
        }
        return backend;
    }
    switch (options.backend) {
        case BackendKind::Headless:
            return makeHeadlessBackend(options, screen, keyboard);
        case BackendKind::Window:
            // A backend asked for by name has no fallback: the error suggests another one and the
            // choice is left to the user.
            backend = loadBackend(BackendModule::Window, options, screen, keyboard, loadError);
            if (!loadError.empty()) {
                error = "cannot load the window backend: " + loadError +
                        "; try --backend terminal or --backend headless";
            } else if (!backend) {
                error =
                    "cannot open a window (is there a display?); in a terminal, try --backend "
                    "terminal";
            }
            return backend;
        case BackendKind::Terminal:
            backend = loadBackend(BackendModule::Terminal, options, screen, keyboard, loadError);
            if (!loadError.empty()) {
                error =
                    "cannot load the terminal backend: " + loadError + "; try --backend headless";
            } else if (!backend) {
                error = "cannot show the picture in this terminal; try --backend headless";
            }
            return backend;
        case BackendKind::Automatic:
            // A module that is not installed counts as its platform missing; one
            // that is there but broken is refused, so a damaged install is seen.
            if (environment.hasDisplay) {
                bool missing = false;
                backend = loadBackend(BackendModule::Window, options, screen, keyboard, loadError,
                                      &missing);
                // Returning here keeps a broken window module from being hidden by a working
                // terminal.
                if (!loadError.empty() && !missing) {
                    error = "cannot load the window backend: " + loadError +
                            "; try --backend terminal or --backend headless";
                    return nullptr;
                }
            }
            // Reached with no display, with the window module missing, or when the module loaded
            // but gave no window; in each case the terminal is the second choice.
            if (!backend && environment.stdoutIsTty) {
                bool missing = false;
                backend = loadBackend(BackendModule::Terminal, options, screen, keyboard, loadError,
                                      &missing);
                if (!loadError.empty() && !missing) {
                    error = "cannot load the terminal backend: " + loadError +
                            "; try --backend headless";
                    return nullptr;
                }
            }
            // This replaces the details of the earlier tries with one message, since no single
            // module was asked for.
            if (!backend) {
                error =
                    "no display and no terminal to show the picture on; give --backend "
                    "headless to run without one";
            }
            return backend;
    }
    return backend;
}

}  // namespace linefigs
