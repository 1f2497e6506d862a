#pragma once

#include <vector>

#include "tools/icon/icon_image.h"

namespace linefigs {

// The sizes of the Windows programs' icon: the small and large icons of
// Explorer's views, the title bar and the task bar at each display scale.
inline constexpr int icoSizes[] = {16, 24, 32, 48, 64, 256};

// A Windows .ico holding `images` (square, 1 to 256 pixels) in that order:
// the directory, then each image, 256 pixels as a PNG and smaller ones as the
// 32-bit bitmap every reader of icons knows. Empty when an image cannot be
// held (not square, larger than 256) or encoded.
std::vector<unsigned char> icoFile(const std::vector<IconImage>& images);

}  // namespace linefigs
