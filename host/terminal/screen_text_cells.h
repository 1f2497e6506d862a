#pragma once

#include <vector>

namespace linefigs {

class Screen;

// A text cell that shows a printed character: 0-based text row and column.
struct ScreenTextCell {
    int row = 0;
    int column = 0;
    char character = ' ';

    friend bool operator==(const ScreenTextCell&, const ScreenTextCell&) = default;
};

// The cells, row by row and left to right, where the screen printed a
// printable character (space included) whose glyph still shows exactly: in
// the text colour over colour 0. A cell drawn over since shows no character.
std::vector<ScreenTextCell> screenTextCells(const Screen& screen);

}  // namespace linefigs
