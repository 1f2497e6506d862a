#pragma once

#include <memory>
#include <string>

#include "host/backend.h"

namespace linefigs {

// What the automatic choice looks at.
struct BackendEnvironment {
    bool hasDisplay = false;   // DISPLAY or WAYLAND_DISPLAY is set
    bool stdoutIsTty = false;  // standard output is a terminal
};

BackendEnvironment currentEnvironment();

// The backend --backend names; automatic takes a window when there is a
// display, else the terminal when standard output is one. nullptr with the
// reason in `error` when none can be had.
std::unique_ptr<Backend> makeBackend(const HostOptions& options, Screen& screen, Keyboard& keyboard,
                                     const BackendEnvironment& environment, std::string& error);

}  // namespace linefigs
