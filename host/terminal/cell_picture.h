#pragma once

#include <cstdint>
#include <vector>

#include "screen/screen.h"

namespace linefigs {

// One terminal cell of the picture: a character of the screen's text, or a
// block symbol of four quadrants, each in the foreground or the background.
struct TerminalCell {
    char text = 0;                // the character, or 0 for a block symbol
    std::uint8_t quadrants = 0;   // in the foreground: bit 0 top left, 1 top right, 2 and 3 below
    std::uint8_t foreground = 0;  // RGBI
    std::uint8_t background = 0;

    friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

// The screen as a grid of terminal cells. Each cell shows the 2 x 2 quadrants
// of the pixels it covers; a quadrant is drawn when any of its pixels is, so a
// line one pixel thin stays visible, in the colour most of its drawn pixels
// have. Text the
// screen printed is drawn as its characters where the grid has at least one
// cell for each text cell; only cells over changed pixels are worked out again.
class CellPicture {
  public:
    void setSize(int columns, int rows);
    // Brings the cells up to date with a screen in a graphics mode.
    void update(const Screen& screen);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    const std::vector<TerminalCell>& cells() const { return cells_; }
    // The screen shows text that this grid is too small to draw as characters;
    // it is then drawn with symbols like the rest.
    bool textTooSmall() const { return textTooSmall_; }

  private:
    void markChanges(const Screen& screen);
    void markPixels(int y, int first, int last);
    TerminalCell cellAt(const Screen& screen, int column, int row) const;
    std::uint8_t quadrantColour(int x0, int x1, int y0, int y1) const;
    void placeText(const Screen& screen);

    int columns_ = 0;
    int rows_ = 0;
    std::vector<TerminalCell> symbols_;  // the picture without text
    std::vector<TerminalCell> cells_;    // with text
    std::vector<bool> dirty_;
    std::vector<std::uint8_t> pixels_;  // what symbols_ was made from
    std::vector<int> subColumnStart_;   // first pixel column of each half cell, and the end
    std::vector<int> subRowStart_;
    int width_ = 0;
    ScreenMode mode_ = ScreenMode::Text;
    ColourSelect select_{};
    bool valid_ = false;
    bool textTooSmall_ = false;
};

}  // namespace linefigs
