/*
 * Finds the 8 x 8 cells that still show the character printed there: screenTextCells() asks the
 * screen for each cell's code, and glyphShows() compares the pixels with that code's glyph.
 */
#include "host/terminal/screen_text_cells.h"

#include <cstdint>

#include "screen/font.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
constexpr int cellSize = 8;

bool glyphShows(const Screen& screen, int row, int column, unsigned char code,
                std::uint8_t textColour) {
    const Glyph& glyph = glyphOf(code);
    const int width = screen.width();
    // One byte a pixel: at width 320, row 2, column 3 starts at 2 * 8 * 320 + 24 = 5144.
    const std::uint8_t* line = screen.pixels() + row * cellSize * width + column * cellSize;
    for (const std::uint8_t bits : glyph) {
        for (int x = 0; x < cellSize; ++x) {
            // Bit 7 is the leftmost pixel: 0x81 expects the text colour at x = 0 and 7.
            const std::uint8_t expected = (bits & (0x80u >> x)) != 0 ? textColour : 0;
            if (line[x] != expected) return false;
        }
        line += width;
    }
    return true;
}
}  // namespace

std::vector<ScreenTextCell> screenTextCells(const Screen& screen) {
    std::vector<ScreenTextCell> cells;
    if (screen.mode() == ScreenMode::Text) return cells;
    const std::uint8_t textColour = screen.mode() == ScreenMode::TwoColour ? 1 : 3;
    const int columns = screen.width() / cellSize;
    for (int row = 0; row < Screen::textRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // printedCode() is asked with 1-based positions; the cells returned are 0-based.
            const unsigned char code = screen.printedCode(row + 1, column + 1);
            if (code < firstPrintable || code > lastPrintable) continue;
            if (glyphShows(screen, row, column, code, textColour)) {
                cells.push_back({row, column, static_cast<char>(code)});
            }
        }
    }
    return cells;
}

}  // namespace linefigs
