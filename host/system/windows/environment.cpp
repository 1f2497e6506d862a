/*
 * Takes a desktop for granted and asks the C runtime about stdout.
 */
#include "host/system/environment.h"

#include <io.h>

#include <cstdio>

namespace linefigs {

bool displayAvailable() {
    return true;
}

bool standardOutputIsTerminal() {
    return _isatty(_fileno(stdout)) != 0;
}

}  // namespace linefigs
