#pragma once

// Damage for a compositor that draws again every damaged pixel but gives up
// on a region of many rectangles and draws their bounding box instead (wlroots
// does past twenty, with the frames before added in): the changed rectangles
// merged into a few boxes that still hug them, so the lines of a drawing step
// cost the compositor about their own area, not the area between them.

#include <cstddef>
#include <span>
#include <vector>

#include "host/presenting/picture_layout.h"

namespace linefigs {

// Replaces `boxes` with at most `most` rectangles (at least 1) that together
// cover every pixel of `rects`, merging first those whose merging adds the
// least area, and any two that merge into no more than their own.
void mergeDamage(std::span<const PixelRect> rects, std::size_t most, std::vector<PixelRect>& boxes);

}  // namespace linefigs
