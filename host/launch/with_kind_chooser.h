#pragma once

#include <cstdint>
#include <memory>

#include "host/backend.h"
#include "host/input/kind_chooser.h"

namespace linefigs {

// Any backend, with the menu answered by a KindChooser before the backend's
// own keys go into the queue.
std::unique_ptr<Backend> withKindChooser(std::unique_ptr<Backend> backend, Keyboard& keyboard,
                                         KindChoice choice, bool screensaver, std::uint32_t seed);

}  // namespace linefigs
