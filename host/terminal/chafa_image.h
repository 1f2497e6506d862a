#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "host/terminal/picture_fit.h"
#include "host/terminal/terminal_style.h"

namespace linefigs {

// Draws the RGB picture as one image in a terminal image protocol that
// libchafa writes (iTerm2's here; sixels and kitty images have encoders of
// their own), with the screen's pixels exactly: scaled
// here by nearest pixel, as chafa's own smooth scaling would blur the
// one-pixel lines.
class ChafaImage {
  public:
    explicit ChafaImage(TerminalStyle style);
    ~ChafaImage();
    ChafaImage(const ChafaImage&) = delete;
    ChafaImage& operator=(const ChafaImage&) = delete;

    // The box the next pictures fill.
    void setBox(const PictureBox& box);
    // The sequences that draw the picture (width x height values of 0xRRGGBB,
    // row-major) from the cursor on.
    std::string paint(std::span<const std::uint32_t> rgb, int width, int height);

  private:
    struct Chafa;
    std::unique_ptr<Chafa> chafa_;
    TerminalStyle style_;
};

}  // namespace linefigs
