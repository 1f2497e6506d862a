#include "host/system/screensaver_settings.h"

#include <iostream>

namespace linefigs {

// The X screensaver daemons keep a hack's options in their own settings.
std::vector<std::string> keptScreensaverOptions() {
    return {};
}

int editScreensaverSettings(std::uint64_t /*owner*/) {
    std::cerr << "linefigs: a program named .scr shows its settings on Windows only; give "
                 "--screensaver with --kind and --speed instead\n";
    return 2;
}

}  // namespace linefigs
