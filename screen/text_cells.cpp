/*
 * Draws a glyph into a row-major pixel buffer and scrolls its text rows; callers must pass a
 * 1-based cell that lies on the screen.
 */
#include "screen/text_cells.h"

#include <algorithm>
#include <cstddef>

#include "screen/font.h"

namespace linefigs {

namespace {
constexpr int cellSize = 8;
constexpr int scrolledRows = 24;
}  // namespace

void drawCharacterCell(std::uint8_t* pixels, int width, int row, int column, unsigned char code,
                       std::uint8_t colour) {
    const Glyph& glyph = glyphOf(code);
    // Row 2, column 3 at width 320 starts at 8 * 320 + 2 * 8 = 2576.
    std::uint8_t* line = pixels + (row - 1) * cellSize * width + (column - 1) * cellSize;
    for (const std::uint8_t bits : glyph) {
        for (int x = 0; x < cellSize; ++x)
            line[x] = (bits & (0x80u >> x)) != 0 ? colour : 0;
        line += width;
    }
}

void scrollTextRows(std::uint8_t* pixels, int width) {
    const std::ptrdiff_t textRow = std::ptrdiff_t{cellSize} * width;
    std::uint8_t* const lastScrolled = pixels + (scrolledRows - 1) * textRow;
    // Rows 2-24 move up and row 25 stays; the ranges overlap, which std::copy allows because the
    // target starts first.
    std::copy(pixels + textRow, lastScrolled + textRow, pixels);
    std::fill_n(lastScrolled, textRow, std::uint8_t{0});
}

}  // namespace linefigs
