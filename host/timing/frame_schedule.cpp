/*
 * Keeps presents on a steady grid of frames and tells a poll how long it may sleep.
 */
#include "host/timing/frame_schedule.h"

#include <algorithm>

namespace linefigs {

void FrameSchedule::presented(Clock::time_point now) {
    const bool onGrid = now >= next_ && now - next_ < period_;
    // With a 16 ms period, a present 10 ms late is next due 8 ms on, not 6.
    next_ = onGrid ? std::max(next_ + period_, now + period_ / 2) : now + period_;
}

std::optional<FrameSchedule::Clock::time_point> pacedWake(
    FrameSchedule::Clock::time_point now, FrameSchedule::Clock::time_point deadline, bool unshown,
    FrameSchedule::Clock::time_point nextFrame, FrameSchedule::Clock::duration ahead) {
    if (now >= deadline) return std::nullopt;
    if (!unshown) {
        if (deadline - now < ahead) return std::nullopt;
        return deadline;
    }
    return std::max(deadline, nextFrame);
}

}  // namespace linefigs
