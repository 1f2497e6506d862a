#include "host/terminal/picture_fit.h"

#include <algorithm>
#include <cmath>

namespace linefigs {

namespace {
// A terminal that does not tell its pixels most likely has cells about twice
// as tall as wide.
constexpr int assumedCellWidth = 10;
constexpr int assumedCellHeight = 20;
// What a terminal that cannot tell its size most likely has.
constexpr int assumedColumns = 80;
constexpr int assumedRows = 24;

int roundedCells(double cells) {
    return std::max(1, static_cast<int>(std::lround(cells)));
}
}  // namespace

PictureBox fitPicture(const TerminalSize& size, bool pixelPicture, ImageLimit limit) {
    const bool sizeKnown = size.columns > 0 && size.rows > 0;
    const int columns = sizeKnown ? size.columns : assumedColumns;
    const int rows = sizeKnown ? size.rows : assumedRows;

    PictureBox box;
    if (sizeKnown && size.pixelWidth >= columns && size.pixelHeight >= rows) {
        box.cellWidth = size.pixelWidth / columns;
        box.cellHeight = size.pixelHeight / rows;
    } else {
        box.cellWidth = assumedCellWidth;
        box.cellHeight = assumedCellHeight;
    }

    const int usableRows = pixelPicture && rows > 1 ? rows - 1 : rows;
    // The cells an image may cover: as if the terminal were that much smaller.
    int roomRows = usableRows;
    int roomColumns = columns;
    if (limit.width > 0 && limit.height > 0) {
        roomColumns = std::clamp(limit.width / box.cellWidth, 1, columns);
        roomRows = std::clamp(limit.height / box.cellHeight, 1, usableRows);
    }
    // columns * cellWidth : rows * cellHeight = 4 : 3
    const double columnsPerRow = 4.0 * box.cellHeight / (3.0 * box.cellWidth);
    box.rows = roomRows;
    box.columns = roundedCells(roomRows * columnsPerRow);
    if (box.columns > roomColumns) {
        box.columns = roomColumns;
        box.rows = std::min(roomRows, roundedCells(roomColumns / columnsPerRow));
    }
    box.left = (columns - box.columns) / 2;
    box.top = (usableRows - box.rows) / 2;
    return box;
}

}  // namespace linefigs
