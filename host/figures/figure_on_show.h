#pragma once

#include <cstdint>
#include <optional>

#include "app/platform.h"
#include "host/figures/figure_identity.h"

namespace linefigs {

class Screen;

// Which figure is on show, followed from outside the program: the figure the
// program begins (its kind and random state give its number) and the drawing
// and pause polls since. For the title, the pictures and the command that
// shows the figure again.
class FigureOnShow {
  public:
    // `countFrom`: a run opened at --figure N numbers its figures from N on
    // (the same figure comes again every figuresPerPeriod).
    FigureOnShow(const TimeOfDay& startTime, DataIdentity data, std::uint32_t countFrom = 1);

    void figureBegins(FigureKind kind, std::uint32_t randomState);
    // Before every poll the host takes part in, with the screen as it is.
    void beforePoll(PollPurpose purpose, const Screen& screen);

    // The figure on show; nullopt before the first and at the menu.
    std::optional<FigureIdentity> identity() const;
    // Whether there is one, without the copy (asked at every poll).
    bool onShow() const { return onShow_; }
    // The polls of the figure made so far, as FigureIdentity::pollsIn.
    std::uint32_t pollsIn() const { return pollsIn_; }

  private:
    FigureIdentity figure_;
    std::uint32_t countFrom_;
    bool onShow_ = false;
    std::uint32_t pollsIn_ = 0;
    std::uint32_t nextPoll_ = 0;
};

}  // namespace linefigs
