#pragma once

// The picture as the program writes it to files (screenshots, recordings):
// the screen's own pixels, or the picture at the 4:3 of the tube it was made
// for, a whole multiple of 320 pixels wide, scaled as the window scales it.

#include <cstdint>
#include <span>
#include <vector>

#include "host/presenting/picture_layout.h"
#include "host/presenting/sharp_scaler.h"

namespace linefigs {

class Screen;

// The largest --output-scale: 3200 x 2400, about 30 MB a picture.
constexpr int maxOutputScale = 10;

struct OutputSize {
    int w = 0;
    int h = 0;

    friend bool operator==(const OutputSize&, const OutputSize&) = default;
};

// Scale 0 is the screen's own size, `sourceWidth` x 200; scale N is
// 320 N x 240 N, whatever the source's width.
OutputSize outputSize(int sourceWidth, int scale);

// Scales pictures of one source width to their output size, a changed part
// at a time, so a recording pays only for what a step changed.
class OutputScaler {
  public:
    OutputScaler(int sourceWidth, int scale);

    OutputSize size() const { return size_; }
    int sourceWidth() const { return sourceWidth_; }

    // Writes the output pixels that depend on the source rectangle `changed`
    // into `out` (size().w pixels per row) and returns the rectangle written.
    // Pixels are 0x00RRGGBB, the source sourceWidth() x 200, row-major.
    PixelRect scale(std::span<const std::uint32_t> source, PixelRect changed, std::uint32_t* out);

  private:
    int sourceWidth_;
    int scale_;
    OutputSize size_;
    SharpScaler scaler_;
};

// The whole screen as a file shows it, 0x00RRGGBB row-major, outputSize() of it.
// The text mode has no picture: the result is empty.
std::vector<std::uint32_t> outputPicture(const Screen& screen, int scale);

}  // namespace linefigs
