#pragma once

#include <cstdint>

#include "screen/screen.h"

namespace linefigs {

// Told of every change the screen makes to its pixels, for a host that keeps
// the picture as the points and lines that drew it. Calls come after the
// change, on the drawing thread.
class ScreenObserver {
  public:
    // `plot` set the one pixel, which lies on the screen, to `colour`.
    virtual void plotted(Point pixel, std::uint8_t colour) = 0;
    // `lineTo` set the pixels from `start` to `end` (both clamped to the
    // screen) by the line rule to `colour`.
    virtual void lineDrawn(Point start, Point end, std::uint8_t colour) = 0;
    // Every pixel is colour 0: a clear, or a switch of mode.
    virtual void cleared() = 0;
    // Pixels changed in another way: a character cell, a scroll.
    virtual void redrawn() = 0;

  protected:
    ~ScreenObserver() = default;
};

}  // namespace linefigs
