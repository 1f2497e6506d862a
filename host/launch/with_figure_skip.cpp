#include "host/launch/with_figure_skip.h"

#include <chrono>

#include "host/process/signals.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {
using Clock = std::chrono::steady_clock;

// The platform is answered this often: a close or Esc takes effect at once to
// the eye, and a window manager never takes the window for hung.
constexpr auto answerInterval = std::chrono::milliseconds(20);
// Unseen polls come every fraction of a microsecond; the clock is read only
// once in so many of them.
constexpr unsigned pollsPerLook = 64;

class FigureSkippingBackend final : public Backend {
  public:
    FigureSkippingBackend(std::unique_ptr<Backend> inner, Keyboard& keyboard,
                          std::uint32_t firstShown)
        : inner_(std::move(inner)), keyboard_(keyboard), skip_(firstShown) {}

    TimeOfDay timeOfDay() override { return inner_->timeOfDay(); }

    bool beforePoll(PollPurpose purpose) override {
        if (skip_.showing()) return inner_->beforePoll(purpose);
        // Most unseen polls do nothing at all: a signal, the clock and the
        // platform are looked at once in so many.
        const bool look = ++unseenPolls_ % pollsPerLook == 0;
        if (!look && !skip_.leaving()) return true;
        // A signal is still the backend's to answer.
        if (pendingStopSignal() != 0) return inner_->beforePoll(purpose);
        if (skip_.takesLeavingEscape(purpose)) {
            // The menu is drawn before the next poll, which is the first shown.
            keyboard_.push(FigureSkip::escape);
            return true;
        }
        if (!look) return true;
        const Clock::time_point now = Clock::now();
        if (now < nextAnswer_) return true;
        nextAnswer_ = now + answerInterval;
        if (!inner_->whileUnseen(skip_.progress(), typed_)) return false;
        skip_.takeTyped(typed_);
        return true;
    }

    void coordinatesLoaded(const ReadingFacts& facts) override { inner_->coordinatesLoaded(facts); }
    void figureBegins(FigureKind kind, std::uint32_t randomState) override {
        skip_.figureBegins();
        if (skip_.showing()) inner_->figureBegins(kind, randomState);
    }

    int finish(const ProgramEnd& end) override { return inner_->finish(end); }
    bool drawsOnTheTerminal() const override { return inner_->drawsOnTheTerminal(); }

  private:
    std::unique_ptr<Backend> inner_;
    Keyboard& keyboard_;
    FigureSkip skip_;
    // What the user types during the skip.
    Keyboard typed_;
    unsigned unseenPolls_ = 0;
    Clock::time_point nextAnswer_{};
};
}  // namespace

std::unique_ptr<Backend> withFigureSkip(std::unique_ptr<Backend> backend, Keyboard& keyboard,
                                        std::uint32_t firstShown) {
    if (!backend) return backend;
    return std::make_unique<FigureSkippingBackend>(std::move(backend), keyboard, firstShown);
}

}  // namespace linefigs
