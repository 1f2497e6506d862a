/*
 * Wraps a backend so that polls and figures before the first shown one do not reach it.
 * figureBegins() tells the shared FigureSkip of each figure, and beforePoll() asks that same
 * object whether to pass the poll on.
 */
#include "host/launch/figure_skipping_backend.h"

#include "host/input/figure_skip.h"
#include "host/launch/signals.h"

namespace linefigs {

namespace {
class FigureSkippingBackend final : public Backend {
  public:
    FigureSkippingBackend(std::unique_ptr<Backend> inner, std::uint32_t firstShown)
        : inner_(std::move(inner)), skip_(firstShown) {}

    TimeOfDay timeOfDay() override { return inner_->timeOfDay(); }

    bool beforePoll(PollPurpose purpose) override {
        // A signal is still the backend's to answer.
        if (!skip_.showing() && pendingStopSignal() == 0) return true;
        return inner_->beforePoll(purpose);
    }

    void coordinatesLoaded(const ReadingFacts& facts) override { inner_->coordinatesLoaded(facts); }
    void figureBegins(FigureKind kind, std::uint32_t randomState) override {
        // The skip is told before it is asked, so its answer already takes this figure into
        // account.
        skip_.figureBegins();
        if (skip_.showing()) inner_->figureBegins(kind, randomState);
    }

    int finish(const ProgramEnd& end) override { return inner_->finish(end); }
    bool drawsOnTheTerminal() const override { return inner_->drawsOnTheTerminal(); }

  private:
    std::unique_ptr<Backend> inner_;
    FigureSkip skip_;
};
}  // namespace

std::unique_ptr<Backend> withFigureSkip(std::unique_ptr<Backend> backend,
                                        std::uint32_t firstShown) {
    // A null backend stays null, because the wrapper calls inner_ without checking it.
    if (!backend) return backend;
    return std::make_unique<FigureSkippingBackend>(std::move(backend), firstShown);
}

}  // namespace linefigs
