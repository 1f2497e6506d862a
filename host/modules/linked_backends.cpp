#include "host/modules/backend_modules.h"

namespace linefigs {

// A build without modules (Windows) links its front ends into the program;
// the terminal is not one of them.
std::unique_ptr<Backend> loadBackend(BackendModule module, const HostOptions& /*options*/,
                                     Screen& /*screen*/, Keyboard& /*keyboard*/,
                                     std::string& loadError, bool* missing) {
    if (missing != nullptr) *missing = true;
    switch (module) {
        case BackendModule::Window:
        case BackendModule::Screensaver:
            loadError = "this build has no window front end";
            break;
        case BackendModule::Terminal:
            loadError = "the terminal front end is not part of the Windows build";
            break;
    }
    return nullptr;
}

}  // namespace linefigs
