/*
 * Puts a KindChooser between the run and its backend: at each poll the chooser gets the purpose
 * and the keyboard, then the backend is asked. The other calls pass straight through. The wrapper
 * owns the backend but only refers to the keyboard, which must outlive it.
 */
#include "host/launch/with_kind_chooser.h"

namespace linefigs {

namespace {
class KindChoosingBackend final : public Backend {
  public:
    KindChoosingBackend(std::unique_ptr<Backend> inner, Keyboard& keyboard, KindChoice choice,
                        bool screensaver, std::uint32_t seed)
        : inner_(std::move(inner)), keyboard_(keyboard), chooser_(choice, screensaver, seed) {}

    TimeOfDay timeOfDay() override { return inner_->timeOfDay(); }

    bool beforePoll(PollPurpose purpose) override {
        // The chooser goes first, so what it does to the keyboard is done before the backend
        // answers the poll.
        chooser_.beforePoll(purpose, keyboard_);
        return inner_->beforePoll(purpose);
    }

    void coordinatesLoaded(const ReadingFacts& facts) override { inner_->coordinatesLoaded(facts); }
    void figureBegins(FigureKind kind, std::uint32_t randomState) override {
        inner_->figureBegins(kind, randomState);
    }

    int finish(const ProgramEnd& end) override { return inner_->finish(end); }
    bool drawsOnTheTerminal() const override { return inner_->drawsOnTheTerminal(); }

  private:
    std::unique_ptr<Backend> inner_;
    Keyboard& keyboard_;
    KindChooser chooser_;
};
}  // namespace

std::unique_ptr<Backend> withKindChooser(std::unique_ptr<Backend> backend, Keyboard& keyboard,
                                         KindChoice choice, bool screensaver, std::uint32_t seed) {
    // A null backend is returned as it is, so the wrapper can use inner_ unchecked.
    if (!backend || choice == KindChoice::Menu) return backend;
    return std::make_unique<KindChoosingBackend>(std::move(backend), keyboard, choice, screensaver,
                                                 seed);
}

}  // namespace linefigs
