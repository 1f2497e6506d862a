#pragma once

#include <cstdint>

namespace linefigs {

// Jumps along the random source's sequence without walking it. One step is
// the map x -> (a x + c) mod 2^24; k steps are again such a map, whose
// multiplier and increment come from squaring the one-step map, so reaching
// any state takes at most 24 squarings however far it lies.

// The state `steps` steps after `state` (only steps mod 2^24 matter).
std::uint32_t stateAfter(std::uint32_t state, std::uint64_t steps);

// How many steps lead from `from` to `to`, 0 ... 2^24 - 1. There always is
// such a number: the sequence passes through every state.
std::uint32_t stepsBetween(std::uint32_t from, std::uint32_t to);

}  // namespace linefigs
