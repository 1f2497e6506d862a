#pragma once

#include <cstdint>
#include <memory>

#include "host/backend.h"

namespace linefigs {

// Any backend, shown the run only from the first poll of figure `firstShown`
// on; the figures before it are drawn unseen and at once (see FigureSkip).
std::unique_ptr<Backend> withFigureSkip(std::unique_ptr<Backend> backend, std::uint32_t firstShown);

}  // namespace linefigs
