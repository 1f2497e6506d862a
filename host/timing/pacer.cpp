#include "host/timing/pacer.h"

namespace linefigs {

namespace {
constexpr std::chrono::duration<double> drawingStepTime{1.0 / 60.0};
constexpr std::chrono::duration<double> pauseStepTime{1.0 / 200.0};
// After a long stall (a freeze, a dragged window) start afresh rather than
// racing to catch up.
constexpr std::chrono::milliseconds maxLag{100};
}  // namespace

Pacer::Pacer(double speed) : speed_(speed) {}

Pacer::Clock::time_point Pacer::deadlineFor(PollPurpose purpose, Clock::time_point now) {
    if (!enabled() || purpose == PollPurpose::Waiting) {
        next_ = {};
        return Clock::time_point::min();
    }
    if (next_ == Clock::time_point{} || now - next_ > maxLag) next_ = now;
    const auto step = purpose == PollPurpose::DrawingStep ? drawingStepTime : pauseStepTime;
    next_ += std::chrono::duration_cast<Clock::duration>(step / speed_);
    return next_;
}

}  // namespace linefigs
