#pragma once

// The one interface through which the figure program reaches the platform:
// the clock, and a hook before every keyboard poll where a backend feeds keys,
// presents the screen and paces. No platform type appears here.

#include <cstdint>

#include "app/figure_kind.h"
#include "support/reading_facts.h"
#include "support/time_of_day.h"

namespace linefigs {

// What a poll is for, so a backend can pace it for the eye.
enum class PollPurpose : std::uint8_t {
    DrawingStep,  // the poll after one drawing or erasing step
    PauseStep,    // one of the 400 polls of a pause
    Waiting,      // waiting for a key: the menu, the selection wait, a freeze
};

class Platform {
  public:
    virtual ~Platform() = default;

    // The time of day now; the program reads it once, at start-up, for the seed.
    virtual TimeOfDay timeOfDay() = 0;

    // Called just before every Keyboard::poll(): move the keys the platform has
    // into the Keyboard, show the screen if it changed, wait as the pace asks.
    // Returns false when the run must stop now (a signal, the window closed,
    // the poll budget of a headless run used up).
    virtual bool beforePoll(PollPurpose purpose) = 0;

    // The coordinate set has loaded; `facts` tell what the reading met on the
    // way (items that were not numbers), for the user's sake.
    virtual void coordinatesLoaded(const ReadingFacts& /*facts*/) {}

    // A figure of `kind` begins its draw pass; `randomState` is the random
    // source's state once its offsets and colour scheme are drawn. For hosts
    // that count figures or link to one; the figure does not depend on it.
    virtual void figureBegins(FigureKind /*kind*/, std::uint32_t /*randomState*/) {}
};

}  // namespace linefigs
