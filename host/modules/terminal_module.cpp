#include "host/backend_modules.h"

Backend* linefigs_make_terminal_backend(const HostOptions* options, Screen* screen,
                                        Keyboard* keyboard) {
    return makeTerminalBackend(*options, *screen, *keyboard).release();
}
