#include "host/modules/backend_modules.h"

namespace linefigs {

// A build without modules (Windows) links its front ends into the program:
// the window and the screensaver; the terminal is not one of them.
std::unique_ptr<Backend> loadBackend(BackendModule module, const HostOptions& options,
                                     Screen& screen, Keyboard& keyboard, std::string& loadError,
                                     bool* missing) {
    loadError.clear();
    if (missing != nullptr) *missing = false;
    switch (module) {
        case BackendModule::Window:
            return makeWindowBackend(options, screen, keyboard);
        case BackendModule::Screensaver:
            return makeScreensaverBackend(options, screen, keyboard);
        case BackendModule::Terminal:
            if (missing != nullptr) *missing = true;
            loadError = "the terminal front end is not part of the Windows build";
            break;
    }
    return nullptr;
}

}  // namespace linefigs
