#pragma once

// One more way to decide, before coding, which unchanged pixels of a frame
// are transparent: a line drawn or erased over pixels that already show its
// colour stays one run of that colour, and everything else keeps the long
// transparent runs of the rest of the rectangle.

#include <cstdint>
#include <vector>

#include "host/files/gif_lzw.h"

namespace linefigs {

// `pixels` in the order they are coded: a changed pixel is {index, index}, an
// unchanged one {transparent, own}, or {transparent, transparent} where the
// map lacks its colour. Each run of unchanged pixels of one colour takes that
// colour where the changed pixels just before and just after it have it too;
// every other unchanged pixel is transparent. No pixel keeps a choice.
std::vector<PixelChoice> runsFilledBetween(const std::vector<PixelChoice>& pixels,
                                           std::uint8_t transparent);

}  // namespace linefigs
