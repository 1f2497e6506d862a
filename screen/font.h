#pragma once

#include <array>
#include <cstdint>

namespace linefigs {

// One 8 x 8 character cell: a byte per pixel row, top row first, bit 7 the
// leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

inline constexpr unsigned char firstPrintable = 32;
inline constexpr unsigned char lastPrintable = 126;

// The glyph for a character code. Codes outside 32-126 show as a hollow box,
// so that a stray byte stays visible instead of vanishing.
const Glyph& glyphOf(unsigned char code);

}  // namespace linefigs
