/*
 * Defines one stamp and two entry points, for the window and the screensaver; each releases its
 * new backend to the caller, which then owns it.
 */
#include "host/modules/backend_modules.h"

namespace linefigs {

// The header's extern declaration gives this constant external linkage; without it the symbol
// would stay local and readStamp would not find it.
const char linefigs_module_stamp[] = LINEFIGS_MODULE_STAMP;

Backend* linefigs_make_window_backend(const HostOptions* options, Screen* screen,
                                      Keyboard* keyboard) {
    return makeWindowBackend(*options, *screen, *keyboard).release();
}

Backend* linefigs_make_screensaver_backend(const HostOptions* options, Screen* screen,
                                           Keyboard* keyboard) {
    return makeScreensaverBackend(*options, *screen, *keyboard).release();
}

}  // namespace linefigs
