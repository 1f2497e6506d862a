#pragma once

#include <cstdint>
#include <memory>

#include "host/backend.h"

namespace linefigs {

// Any backend, shown the run only from the first poll of figure `firstShown`
// on; the figures before it are drawn unseen and at once (see FigureSkip),
// while the backend still answers its platform through whileUnseen(). Esc
// typed meanwhile ends the skip at the menu; it goes into `keyboard`.
std::unique_ptr<Backend> withFigureSkip(std::unique_ptr<Backend> backend, Keyboard& keyboard,
                                        std::uint32_t firstShown);

}  // namespace linefigs
