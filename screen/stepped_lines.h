#pragma once

#include <cstdint>

namespace linefigs {

// Sets the pixels of a line that moves about one pixel across for each pixel
// along: `major` + 1 pixels (major >= 1) from `first`, `majorStep` bytes
// apart along the line, offset across it by the closed form's positions for
// `minor` (0 <= minor <= major) times `minorStep` bytes.
void setSteppedPixels(std::uint8_t* first, long majorStep, long minorStep, int major, int minor,
                      std::uint8_t colour);

}  // namespace linefigs
