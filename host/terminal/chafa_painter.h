#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "host/terminal/picture_fit.h"
#include "host/terminal/terminal_style.h"

// Draws the RGB picture as terminal output through libchafa, in the way the
// terminal (as chafa's database knows it from the environment) shows best.
// Symbols are worked out in tiles, and only the tiles whose pixels changed
// since the last picture are worked out again: chafa's cost grows with the
// cells it looks at, and a figure step changes only a few.
class ChafaPainter {
  public:
    explicit ChafaPainter(std::optional<PictureMode> requested);
    ~ChafaPainter();
    ChafaPainter(const ChafaPainter&) = delete;
    ChafaPainter& operator=(const ChafaPainter&) = delete;

    TerminalStyle style() const { return style_; }
    // The terminal is reached over SSH.
    bool remote() const { return remote_; }
    // The box the next pictures fill.
    void setBox(const PictureBox& box);
    // The sequences that draw the picture (width x height values of 0xRRGGBB,
    // row-major) from the cursor on; for symbols, rows separated by '\n'.
    std::string paint(std::span<const std::uint32_t> rgb, int width, int height);
    // The sequence that makes an RGBI colour the background, or "" without colours.
    std::string background(std::uint8_t rgbi) const;

  private:
    struct Chafa;
    void scale(std::span<const std::uint32_t> rgb, int width, int height);
    std::string paintSymbols();
    std::string paintImage();

    std::unique_ptr<Chafa> chafa_;
    TerminalStyle style_;
    bool remote_ = false;
};
