#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "app/platform.h"

namespace linefigs {

// A platform without a screen or clock of its own: the test decides at every
// poll which keys arrive and whether the run goes on.
class ScriptedPlatform : public Platform {
  public:
    // Called before every poll with its number (from 0); returns false to stop the run.
    using PollHook = std::function<bool(std::uint64_t poll, PollPurpose purpose)>;

    ScriptedPlatform(TimeOfDay start, PollHook hook) : start_(start), hook_(std::move(hook)) {}

    TimeOfDay timeOfDay() override { return start_; }
    bool beforePoll(PollPurpose purpose) override { return hook_(polls_++, purpose); }

    std::uint64_t polls() const { return polls_; }

  private:
    TimeOfDay start_;
    PollHook hook_;
    std::uint64_t polls_ = 0;
};

}  // namespace linefigs
