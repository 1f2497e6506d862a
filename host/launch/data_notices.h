#pragma once

#include <ostream>
#include <string>

#include "app/platform.h"

namespace linefigs {

// The platform a run uses, passed through, with the plain words about its
// data (items that were not numbers) told on `out`: at once, or held back
// while the picture is drawn on the terminal `out` goes to.
class DataNotices final : public Platform {
  public:
    DataNotices(Platform& platform, std::ostream& out, bool holdBack)
        : platform_(platform), out_(out), holdBack_(holdBack) {}

    TimeOfDay timeOfDay() override { return platform_.timeOfDay(); }
    bool beforePoll(PollPurpose purpose) override { return platform_.beforePoll(purpose); }
    void coordinatesLoaded(const ReadingFacts& facts) override;
    void figureBegins(FigureKind kind, std::uint32_t randomState) override {
        platform_.figureBegins(kind, randomState);
    }
    // Tells a line of words about the data (without "linefigs: " or line end).
    void tell(const std::string& words);

    // What was held back, for after the terminal has been given back.
    const std::string& heldBack() const { return heldBack_; }

  private:
    Platform& platform_;
    std::ostream& out_;
    bool holdBack_;
    std::string heldBack_;
};

}  // namespace linefigs
