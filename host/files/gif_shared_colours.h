#pragma once

// A recording's frames written again with one colour map for the whole file
// where that is smaller, once every frame is known: each frame is first
// written with a map of its own, as nothing tells which colours later ones use.

#include <cstdint>
#include <vector>

namespace linefigs {

// A frame as written with its own colour map.
struct GifFrame {
    std::vector<std::uint8_t> control;   // the graphic control extension
    std::vector<std::uint8_t> place;     // the image descriptor up to its flags byte
    std::vector<std::uint32_t> colours;  // 0x00RRGGBB in index order
    int mapBits = 1;                     // the map holds 1 << mapBits entries
    int transparent = -1;                // the transparent index, or -1
    std::vector<std::uint8_t> data;      // minimum code size, codes in sub-blocks
};

// The file's start: signature, screen size, `globalColours` as the global map
// (none when empty) and the block that makes viewers loop.
std::vector<std::uint8_t> gifHeader(int width, int height,
                                    const std::vector<std::uint32_t>& globalColours);

// A frame with its own map.
std::vector<std::uint8_t> gifFrameBytes(const GifFrame& frame);

// The whole file, trailer included, with the global map that makes it
// smallest: the colours most frames use, each frame whose colours and
// transparent index fit below its codes' alphabet taking them from it.
std::vector<std::uint8_t> gifWithSharedColours(int width, int height,
                                               const std::vector<GifFrame>& frames);

}  // namespace linefigs
