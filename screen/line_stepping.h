#pragma once

#include <cstdint>

#include "screen/screen.h"

// The nearest point of a screen `width` pixels wide and Screen::height high;
// each coordinate is clamped on its own.
Point clampToScreen(Point point, int width);

// Sets every pixel of the line from `start` to `end`, both on the screen, to
// `colour`. `pixels` is row-major with `width` pixels per row.
void stepLine(std::uint8_t* pixels, int width, Point start, Point end, std::uint8_t colour);
