#pragma once

#include <chrono>

#include "host/timing/drawing_presents.h"

namespace linefigs {

// When the page's picture may change again while a figure is drawn. Headless
// and software-composited browsers spend more on a frame whose canvas changed
// than on the drawing, so changes wait for every third frame of a 60 Hz
// display (framesPerDrawingPresent), never longer than 1/20 s. Times are
// those at which the frames' turns began, so the work done in a turn does not
// shift the spacing; the gap leaves half a frame for a turn that begins early.
class PresentSpacing {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration gap =
        std::chrono::microseconds((2 * framesPerDrawingPresent - 1) * 1'000'000 / (2 * 60));

    // Whether a change may be put on the page in the frame whose turn began at `frame`.
    bool due(Clock::time_point frame) const { return frame >= next(); }
    // The earliest turn whose frame may show a change.
    Clock::time_point next() const { return any_ ? last_ + gap : Clock::time_point::min(); }
    void presented(Clock::time_point frame) {
        last_ = frame;
        any_ = true;
    }

  private:
    Clock::time_point last_{};
    bool any_ = false;
};

}  // namespace linefigs
