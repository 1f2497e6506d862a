#pragma once

// Where a picture of colour numbers changed between two frames, as runs of
// changed tiles along each band of rows. A drawing step changes a few thin
// lines whose bounding box may span the picture; tiles keep the work and the
// pixels sent near the lines.

#include <cstdint>
#include <span>
#include <vector>

#include "host/presenting/picture_layout.h"

namespace linefigs {

constexpr int changedTileWidth = 16;
constexpr int changedTileHeight = 8;

// Replaces `runs` with rectangles (in picture pixels, clipped to it) that
// together hold every pixel where `before` and `after` differ, both
// width x height, row-major; empty when they are equal. Each rectangle is one
// band of tile rows high and no two overlap.
void changedTiles(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after,
                  int width, int height, std::vector<PixelRect>& runs);

}  // namespace linefigs
