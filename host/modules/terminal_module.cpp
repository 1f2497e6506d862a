/*
 * Defines the terminal module's stamp and entry point; the entry releases its new backend to the
 * caller, which then owns it.
 */
#include "host/modules/backend_modules.h"

namespace linefigs {

const char linefigs_module_stamp[] = LINEFIGS_MODULE_STAMP;

Backend* linefigs_make_terminal_backend(const HostOptions* options, Screen* screen,
                                        Keyboard* keyboard) {
    return makeTerminalBackend(*options, *screen, *keyboard).release();
}

}  // namespace linefigs
