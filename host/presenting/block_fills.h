#pragma once

// The picture as solid blocks for a display server to fill, one rectangle
// per run of equal pixels in a changed span of a row: a present sends a few
// kilobytes of rectangles instead of the tens of thousands of frame pixels
// they cover, and the server fills them without reading any picture. Each
// picture pixel becomes the frame pixels nearest to it, so at a size that
// is no whole multiple of the picture the blocks differ by a pixel (4 and 5
// frame pixels wide at 1920 x 1080), where the sharp scaler blends the
// last fraction; at whole multiples the two are the same.

#include <array>
#include <cstdint>
#include <vector>

#include "host/presenting/picture_layout.h"
#include "host/presenting/shown_look.h"

namespace linefigs {

class Screen;

class BlockFills {
  public:
    explicit BlockFills(bool squarePixels) : squarePixels_(squarePixels) {}

    // Works out what changed of `screen` for a frame of frameW x frameH since
    // the last update. `whole` when what the frame shows is unknown; it is
    // also whole after a change of the frame's size, the mode or the colours:
    // then the border and the picture's blocks are all filled, the picture
    // first with colour number 0. False when nothing changed.
    bool update(const Screen& screen, bool whole, int frameW, int frameH);

    bool whole() const { return whole_; }
    // The frame's layout; its frame is empty in the text mode, all border.
    const PictureLayout& layout() const { return layout_; }
    std::uint32_t border() const { return look_.border; }
    // What colour numbers 0-3 show, as 0xRRGGBB.
    const std::array<std::uint32_t, 4>& colours() const { return look_.colours; }
    // In frame pixels, for each colour number, the blocks to fill with it.
    const std::vector<PixelRect>& fills(int colourNumber) const { return fills_[colourNumber]; }

    // The frame columns (rows) that show picture column (row) `i`:
    // [start(i), start(i + 1)), relative to the frame's corner.
    static int start(int i, int picture, int frame);

  private:
    void fillRun(int x, int y, int w, std::uint8_t colour);

    bool squarePixels_;
    PictureLayout layout_;
    bool whole_ = false;
    ShownLook look_;
    std::vector<std::uint8_t> shown_;  // the colour numbers last sent
    std::vector<PixelRect> changed_;   // in picture pixels
    std::array<std::vector<PixelRect>, 4> fills_;
};

}  // namespace linefigs
