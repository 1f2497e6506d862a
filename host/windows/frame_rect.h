#pragma once

// Where a rectangle of the picture lands in the frame it is stretched to,
// kept free of windows.h so it is tested on every system.

#include "host/presenting/picture_layout.h"

namespace linefigs {

// The part of `frame` that rectangle `part` of a pictureW x pictureH picture
// covers when the whole picture fills `frame`. Each edge is placed as the
// whole picture's stretch places it, so the parts of a picture tile the
// frame without gaps or overlaps, and presenting some of them draws what
// presenting all would.
PixelRect frameRectOf(const PixelRect& part, const PixelRect& frame, int pictureW, int pictureH);

}  // namespace linefigs
