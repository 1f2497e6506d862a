#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/terminal/terminal_style.h"

namespace linefigs {

// The parameters of an SGR sequence that make an RGBI colour the foreground
// (or the background) in the colours the terminal has; "" without colours.
std::string colourParameters(ColourDepth depth, std::uint8_t rgbi, bool background);

// The whole sequence; "" without colours.
std::string colourSequence(ColourDepth depth, std::uint8_t rgbi, bool background);

// The shade (0xRRGGBB) the terminal shows for that sequence: the colour cube's
// step in 256 colours, the pen's shade in 16 (from `pens`, the terminal's
// answer, -1 where unknown), else the colour itself.
std::uint32_t shownShade(ColourDepth depth, std::uint8_t rgbi,
                         const std::array<std::int32_t, 16>& pens);

}  // namespace linefigs
