#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace linefigs {

// The sixel image of a picture (width x height values of 0xRRGGBB, row-major)
// scaled by nearest pixel to outWidth x outHeight; a last band shorter than
// six rows sets only the rows it has. Made for pictures of a few flat colours: each
// colour is a register set once, and each band sends, per colour it holds,
// one run-length coded row.
std::string sixelImage(std::span<const std::uint32_t> rgb, int width, int height, int outWidth,
                       int outHeight);

}  // namespace linefigs
