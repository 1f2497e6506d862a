#pragma once

// When a paced front end wakes: at most once per display frame while it
// draws, and seldom while nothing changes. Every wake costs the processor a
// switch in and out, which on an idle machine is most of what drawing costs.

#include <chrono>
#include <optional>

namespace linefigs {

// The moments presents may be made: one display frame apart, on a grid, so
// that a wake that runs a little late does not push every later present as
// late again.
class FrameSchedule {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FrameSchedule(Clock::duration period) : period_(period) {}

    void setPeriod(Clock::duration period) { period_ = period; }
    Clock::duration period() const { return period_; }
    bool due(Clock::time_point now) const { return now >= next_; }
    Clock::time_point next() const { return next_; }
    // A present was made at `now`: the next is due a frame after the last
    // due moment, never less than half a frame from now, and a frame from now
    // after a still spell or an early present.
    void presented(Clock::time_point now);

  private:
    Clock::duration period_;
    Clock::time_point next_{};
};

// Until when a paced poll sleeps, or nothing when it goes on at once. A poll
// is held until its `deadline`; with changes not yet shown (`unshown`), also
// until the next frame, so several quick steps share one present. Without
// them a poll closer to its deadline than `ahead` goes on at once (a pause's
// polls, on which nothing on show depends, may run ahead of their time), and
// the sleep comes once the polls are that far ahead.
std::optional<FrameSchedule::Clock::time_point> pacedWake(
    FrameSchedule::Clock::time_point now, FrameSchedule::Clock::time_point deadline, bool unshown,
    FrameSchedule::Clock::time_point nextFrame, FrameSchedule::Clock::duration ahead);

}  // namespace linefigs
