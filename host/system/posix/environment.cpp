/*
 * Tells whether a display is named and whether output goes to a terminal; a variable set to
 * nothing counts as unset.
 */
#include "host/system/environment.h"

#include <unistd.h>

#include <cstdlib>

namespace linefigs {

namespace {
bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}
}  // namespace

bool displayAvailable() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

bool standardOutputIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

}  // namespace linefigs
