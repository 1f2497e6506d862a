#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace linefigs {

// The kitty graphics protocol sequences that show a picture (width x height
// values of 0xRRGGBB, row-major) at the cursor, scaled by the terminal into
// columns x rows cells; the cursor stays where it is, or with `moveCursor`
// goes below the image, as text does. The pixels go as they are,
// 24-bit and zlib-compressed: a picture of a few flat colours shrinks about a
// hundredfold.
std::string kittyImage(std::span<const std::uint32_t> rgb, int width, int height, int columns,
                       int rows, bool moveCursor = false);

}  // namespace linefigs
