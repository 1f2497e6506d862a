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
// Without --polls no run may go on for ever by accident: about 65,000
// figures, under a minute.
constexpr std::uint64_t pollCap = 100'000'000;

enum class Stop : std::uint8_t { None, PollsDone, ScriptUsedUp, CapReached, Signal };

// A run with nothing to show on: keys come from the --key script, the clock
// from --start-time, and nothing is paced. Without --polls the run stops with
// status 2 when it waits for a key (menu, selection wait, freeze) and the
// script has none left, or once it has made pollCap polls.
class HeadlessFrontEnd final : public FrontEnd {
  public:
    explicit HeadlessFrontEnd(const HostOptions& options) : options_(options) {}

    void connect(FrontEndHost& host) override { host_ = &host; }

    bool startPoll(PollPurpose purpose) override {
        const std::uint64_t poll = host_->polls();
        if (options_.polls) {
            if (poll == *options_.polls) return stopWith(Stop::PollsDone);
        } else if (poll == pollCap) {
            return stopWith(Stop::CapReached);
        }
        if (pendingStopSignal() != 0) return stopWith(Stop::Signal);
        Keyboard& keys = host_->keys();
        const bool queued = script_.feed(poll, keys);
        if (!options_.polls && purpose == PollPurpose::Waiting && !queued && script_.usedUp() &&
            keys.waiting() == 0) {
            return stopWith(Stop::ScriptUsedUp);
        }
        return true;
    }

    int finish(const ProgramEnd& /*end*/, int status) override {
        if (stop_ == Stop::ScriptUsedUp) {
            std::cerr << "linefigs: the --key script is used up at poll " << host_->polls()
                      << ", where the program waits for a key; end the script with esc at the "
                         "menu, or give --polls\n";
            return 2;
        }
        if (stop_ == Stop::CapReached) {
            std::cerr << "linefigs: stopped after " << pollCap
                      << " polls without an end; give --polls for longer runs\n";
            return 2;
        }
        return status;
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
