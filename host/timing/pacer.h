#pragma once

#include <chrono>

#include "app/platform.h"

namespace linefigs {

// Paces polls for the eye in the front ends a person watches: a drawing step
// takes about 1/60 s and a pause poll about 1/200 s at speed 1. Deadlines
// accumulate, so the pace holds on average even when one wait runs late.
class Pacer {
  public:
    using Clock = std::chrono::steady_clock;

    // speed multiplies the pace; 0 turns pacing off.
    explicit Pacer(double speed);

    // The moment the poll of this purpose, made at `now`, may run;
    // Clock::time_point::min() when it need not wait. Waiting polls are not
    // paced here.
    Clock::time_point deadlineFor(PollPurpose purpose, Clock::time_point now);
    Clock::time_point deadlineFor(PollPurpose purpose) {
        return deadlineFor(purpose, Clock::now());
    }

    bool enabled() const { return speed_ > 0; }

  private:
    double speed_;
    Clock::time_point next_{};
};

}  // namespace linefigs
