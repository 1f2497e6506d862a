#pragma once

#include <cstdint>

namespace linefigs {

// Text drawing on a row-major pixel memory of `width` pixels per row and
// Screen::height rows, in 8 x 8 cells with 1-based rows and columns.

// Replaces the whole cell with the glyph of `code`: set pixels take `colour`,
// the rest colour 0.
void drawCharacterCell(std::uint8_t* pixels, int width, int row, int column, unsigned char code,
                       std::uint8_t colour);

// Moves text rows 2-24 up by one row and fills row 24 with colour 0; row 25
// stays as it is.
void scrollTextRows(std::uint8_t* pixels, int width);

}  // namespace linefigs
