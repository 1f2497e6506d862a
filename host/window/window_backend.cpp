#include "host/backend.h"

// Placeholder until the window backend lands: reports that it is not available.
std::unique_ptr<Backend> makeWindowBackend(const HostOptions&, Screen&, Keyboard&) {
    return nullptr;
}
