#include "host/backend.h"

// Placeholder until the terminal backend lands: reports that it is not available.
std::unique_ptr<Backend> makeTerminalBackend(const HostOptions&, Screen&, Keyboard&) {
    return nullptr;
}
