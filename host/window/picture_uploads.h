#pragma once

// What a texture holding the picture needs since it was last brought up to
// date: the rectangles of changed tiles, converted to 0x00RRGGBB. A drawing
// step changes a few thin lines, so a step sends a few rows of them, not the
// whole picture.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "host/presenting/picture_layout.h"

namespace linefigs {

class Screen;

class PictureUploads {
  public:
    // Brings rgb() up to date with `screen` and returns the rectangles of it
    // (in picture pixels) that the texture lacks: the whole picture when
    // `whole` (the texture is new) or when the width or the colours changed,
    // none when nothing did. The rectangles stay valid until the next update.
    std::span<const PixelRect> update(const Screen& screen, bool whole);

    // The picture as the screen shows it, width x 200, rows `width` apart.
    std::span<const std::uint32_t> rgb() const { return rgb_; }

  private:
    int width_ = -1;  // -1: nothing converted yet
    std::array<std::uint32_t, 4> colours_{};
    std::vector<std::uint8_t> shown_;  // the colour numbers last converted
    std::vector<std::uint32_t> rgb_;
    std::vector<PixelRect> changed_;
};

}  // namespace linefigs
