#include <cstdint>
#include <iostream>
#include <optional>

#include "host/backend.h"
#include "host/frontend/runner.h"
#include "host/input/key_script.h"
#include "host/process/signals.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {
enum class Stop : std::uint8_t { None, PollsDone, FigureDone, ScriptUsedUp, Signal };

// A run with nothing to show on: keys come from the --key script, the clock
// from --start-time, and nothing is paced. Without --polls, once the script
// (if any) has given its last key, the run ends by itself: when a figure is
// drawn whole (figure N of --figure, the first of --kind), or with --record
// once it is drawn, held and erased; or with status 2 when the program waits
// for a key (the menu, a wait for a choice, a freeze) that nothing will give.
class HeadlessFrontEnd final : public FrontEnd {
  public:
    explicit HeadlessFrontEnd(const HostOptions& options)
        : options_(options), figureEnd_(options.record.empty() ? drawnWhole : cycleWhole) {}

    void connect(FrontEndHost& host) override { host_ = &host; }

    bool startPoll(PollPurpose purpose) override {
        const std::uint64_t poll = host_->polls();
        if (options_.polls && poll == *options_.polls) return stopWith(Stop::PollsDone);
        if (pendingStopSignal() != 0) return stopWith(Stop::Signal);
        Keyboard& keys = host_->keys();
        const bool queued = script_.feed(poll, keys);
        if (options_.polls || queued || !script_.usedUp() || keys.waiting() > 0) return true;
        // No key will come any more.
        if (purpose == PollPurpose::Waiting) return stopWith(Stop::ScriptUsedUp);
        const std::optional<FigureIdentity> figure = host_->figureOnShow();
        if (!figure) return true;
        // A recording goes on to the figure's cycle end; the pictures show
        // the figure drawn whole.
        if (figure->pollsIn == drawnWhole) host_->writePicturesNow();
        if (figure->pollsIn == figureEnd_) return stopWith(Stop::FigureDone);
        return true;
    }

    int finish(const ProgramEnd& /*end*/, int status) override {
        if (stop_ != Stop::ScriptUsedUp) return status;
        if (options_.keys.empty()) {
            std::cerr << "linefigs: the menu waits for a choice that a headless run cannot "
                         "make; give --kind 1, 2 or 3 (with --figure N for the N-th figure), or "
                         "--key 0:1 to choose at the menu's first poll\n";
        } else {
            std::cerr << "linefigs: the --key script is used up at poll " << host_->polls()
                      << ", where the program waits for a key; end the script with esc at the "
                         "menu, or give --polls\n";
        }
        return 2;
    }

    // Nothing is ever shown or waited for.
    void present(const Screen& /*screen*/, bool /*whole*/) override {}
    void fetchEvents() override {}
    void waitUntil(Clock::time_point /*deadline*/) override {}
    Clock::duration framePeriod() const override { return Clock::duration::zero(); }
    bool closed() const override { return false; }

  private:
    bool stopWith(Stop reason) {
        stop_ = reason;
        return false;
    }

    const HostOptions& options_;
    // Without --polls the run stops when a figure has come this far.
    std::uint32_t figureEnd_;
    FrontEndHost* host_ = nullptr;
    KeyScript script_{options_.keys};
    Stop stop_ = Stop::None;
};
}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend(const HostOptions& options, Screen& screen,
                                             Keyboard& keyboard) {
    RunnerSettings settings;
    settings.shows = false;
    settings.takesKeys = false;
    settings.recordEffort = GifEffort::Smallest;
    return makeRunner(options, screen, keyboard, settings,
                      [&] { return std::make_unique<HeadlessFrontEnd>(options); });
}

}  // namespace linefigs
