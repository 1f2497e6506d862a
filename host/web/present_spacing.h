#pragma once

#include <algorithm>
#include <chrono>

namespace linefigs {

// When the page's picture may change again while a figure is drawn: at every
// frame of a 60 Hz display by default, each step as it comes, or at most
// `presentsPerSecond` times a second (present-rate= in the address, the
// page's control), which costs a headless or software-composited browser
// less, as a frame whose canvas changed costs it more than the drawing.
// Times are those at which the frames' turns began, so the work done in a
// turn does not shift the spacing; the gap leaves half a frame for a turn
// that begins early.
class PresentSpacing {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration frame = std::chrono::microseconds(16'667);

    // 0: every frame.
    explicit PresentSpacing(double presentsPerSecond = 0) { setRate(presentsPerSecond); }
    void setRate(double presentsPerSecond) {
        rate_ = presentsPerSecond;
        const Clock::duration asked =
            presentsPerSecond > 0 ? std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(1.0 / presentsPerSecond))
                                  : frame;
        gap_ = std::max(asked, frame) - frame / 2;
    }
    double rate() const { return rate_; }
    Clock::duration gap() const { return gap_; }

    // Whether a change may be put on the page in the frame whose turn began at `frame`.
    bool due(Clock::time_point at) const { return at >= next(); }
    // The earliest turn whose frame may show a change.
    Clock::time_point next() const { return any_ ? last_ + gap_ : Clock::time_point::min(); }
    void presented(Clock::time_point at) {
        last_ = at;
        any_ = true;
    }

  private:
    double rate_ = 0;
    Clock::duration gap_{};
    Clock::time_point last_{};
    bool any_ = false;
};

}  // namespace linefigs
