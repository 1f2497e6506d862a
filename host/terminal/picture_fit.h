#pragma once

namespace linefigs {

// What the terminal says of its size: cells, and pixels when it knows them (0 otherwise).
struct TerminalSize {
    int columns = 0;
    int rows = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// Where the picture goes: a box of cells, 0-based from the top left, and the
// size of one cell in pixels (known or assumed).
struct PictureBox {
    int left = 0;
    int top = 0;
    int columns = 1;
    int rows = 1;
    int cellWidth = 10;
    int cellHeight = 20;

    friend bool operator==(const PictureBox&, const PictureBox&) = default;
};

// The largest image a terminal takes, in pixels; 0 x 0 for no limit.
struct ImageLimit {
    int width = 0;
    int height = 0;
};

// The largest box that shows the picture at the 4:3 shape of the original tube,
// centred in the terminal. A pixel picture keeps off the last row, where
// drawing an image would scroll the screen, and its cells stay within `limit`.
PictureBox fitPicture(const TerminalSize& size, bool pixelPicture, ImageLimit limit = {});

}  // namespace linefigs
