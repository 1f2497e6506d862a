#pragma once

#include <cstdint>
#include <string>

#include "host/terminal/terminal_style.h"

namespace linefigs {

// The parameters of an SGR sequence that make an RGBI colour the foreground
// (or the background) in the colours the terminal has; "" without colours.
std::string colourParameters(ColourDepth depth, std::uint8_t rgbi, bool background);

// The whole sequence; "" without colours.
std::string colourSequence(ColourDepth depth, std::uint8_t rgbi, bool background);

}  // namespace linefigs
