#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace linefigs {

class Screen;

// The 16 RGBI colours of the Color Graphics Adapter as 0xRRGGBB.
std::uint32_t rgbOf(std::uint8_t rgbi);

// The RGBI colour a colour number shows under the screen's mode and ColourSelect.
std::uint8_t rgbiOfColour(const Screen& screen, std::uint8_t colourNumber);

// What colour numbers 0-3 show now, as 0xRRGGBB: the table every conversion
// of the picture goes through.
std::array<std::uint32_t, 4> colourNumberRgb(const Screen& screen);

// The RGBI colour of the border around the picture (black outside the four-colour mode).
std::uint8_t borderRgbi(const Screen& screen);

// The one conversion every backend presents from: the whole picture,
// screen.width() x Screen::height pixels, as 0x00RRGGBB, row-major. `out` must
// hold at least that many values. Does nothing in the text mode.
void renderRgb(const Screen& screen, std::span<std::uint32_t> out);

// The same conversion for the pixels of columns x .. x + w - 1 of rows
// y .. y + h - 1 alone, clipped to the picture; `out` is the whole picture as
// renderRgb writes it, and the rest of it is left alone.
void renderRgbRect(const Screen& screen, std::span<std::uint32_t> out, int x, int y, int w, int h);

}  // namespace linefigs
