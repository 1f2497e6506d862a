#include "screen/line_stepping.h"
#include "screen/screen.h"
#include "screen/screen_observer.h"
#include "support/run_time_error.h"

namespace linefigs {

namespace {

// The colour number a plot or line draws in: -1 is the default 3, and only
// the low 8 bits count; values beyond 3 keep the previous drawing colour.
std::uint8_t drawingColour(std::int16_t colour, std::uint8_t previous) {
    if (colour == -1) return 3;
    const unsigned low = static_cast<unsigned>(colour) & 0xFFu;
    return low <= 3 ? static_cast<std::uint8_t>(low) : previous;
}

}  // namespace

void Screen::plot(std::int16_t x, std::int16_t y, std::int16_t colour) {
    if (mode_ == ScreenMode::Text) raiseNotInTextMode(ServiceId::Plot);

    lastColour_ = drawingColour(colour, lastColour_);
    lastPoint_ = Point{x, y};
    const int w = width();
    if (x < 0 || x >= w || y < 0 || y >= height) return;
    // The two-colour mode has one bit per pixel.
    const std::uint8_t pixelValue = mode_ == ScreenMode::TwoColour ? lastColour_ & 1 : lastColour_;
    pixels_[y * w + x] = pixelValue;
    ++revision_;
    if (observer_.observer) [[unlikely]]
        observer_.observer->plotted(Point{x, y}, pixelValue);
}

void Screen::lineTo(std::int16_t x, std::int16_t y, std::int16_t colour) {
    if (mode_ == ScreenMode::Text) raiseNotInTextMode(ServiceId::LineTo);

    lastColour_ = drawingColour(colour, lastColour_);
    // Not the text mode, so one of the two graphics widths; worked out here
    // rather than by a call, whose return address would be one more store.
    const bool twoColour = mode_ == ScreenMode::TwoColour;
    const int w = twoColour ? maxWidth : maxWidth / 2;
    const Point start = clampToScreen(lastPoint_, w);
    lastPoint_ = Point{x, y};
    const Point end = clampToScreen(lastPoint_, w);
    const std::uint8_t pixelValue = twoColour ? lastColour_ & 1 : lastColour_;
    ++revision_;
    if (observer_.observer) [[unlikely]] {
        drawObservedLine(start, end, pixelValue);
        return;
    }
    // The drawing comes last, so the call is a jump: a line's stores queue
    // behind the previous line's pixels, and saving registers around a call
    // would add stores of its own to each line.
    stepLine(pixels_.data(), w, start, end, pixelValue);
}

}  // namespace linefigs
