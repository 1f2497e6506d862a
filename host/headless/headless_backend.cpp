#include <cstdint>
#include <iostream>
#include <optional>

#include "host/backend.h"
#include "host/files/png.h"
#include "host/files/recording.h"
#include "host/input/key_script.h"
#include "host/pictures/stroke_recorder.h"
#include "host/pictures/svg_file.h"
#include "host/process/signals.h"
#include "host/timing/local_clock.h"
#include "screen/screen.h"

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
class HeadlessBackend final : public Backend {
  public:
    HeadlessBackend(const HostOptions& options, Screen& screen, Keyboard& keyboard)
        : options_(options), screen_(screen), keyboard_(keyboard) {
        // SIGTERM and SIGHUP end the run at the next poll, so the recording
        // and the screenshot are still written.
        installStopSignalHandlers();
        if (!options.record.empty())
            recording_.emplace(options.record, options.recordEvery, options.outputScale);
        // Strokes are kept only for a picture of them: without it drawing costs nothing more.
        if (!options.svg.empty()) strokes_.emplace(screen);
    }
    ~HeadlessBackend() override { removeSignalHandlers(); }

    TimeOfDay timeOfDay() override {
        return options_.startTime ? *options_.startTime : localTimeOfDay();
    }

    bool beforePoll(PollPurpose purpose) override {
        if (options_.polls) {
            if (poll_ == *options_.polls) return stopWith(Stop::PollsDone);
        } else if (poll_ == pollCap) {
            return stopWith(Stop::CapReached);
        }
        if (pendingStopSignal() != 0) return stopWith(Stop::Signal);
        const bool queued = script_.feed(poll_, keyboard_);
        if (!options_.polls && purpose == PollPurpose::Waiting && !queued && script_.usedUp() &&
            keyboard_.waiting() == 0) {
            return stopWith(Stop::ScriptUsedUp);
        }
        if (recording_) recording_->beforePoll(purpose, screen_);
        ++poll_;
        return true;
    }

    // Strokes drawn unseen are of no use: a figure begins on a plain screen,
    // so watching starts afresh with the figure shown, and the skip runs a
    // quarter faster.
    bool whileUnseen(const SkipProgress& /*progress*/, Keyboard& /*typed*/) override {
        if (strokes_) {
            strokes_.reset();
            strokesFromFigure_ = true;
        }
        return true;
    }
    void figureBegins(FigureKind /*kind*/, std::uint32_t /*randomState*/) override {
        if (strokesFromFigure_ && !strokes_) strokes_.emplace(screen_);
    }

    int finish(const ProgramEnd& end) override {
        int status = end.kind == EndKind::Error ? 1 : 0;
        if (stop_ == Stop::ScriptUsedUp) {
            std::cerr << "linefigs: the --key script is used up at poll " << poll_
                      << ", where the program waits for a key; end the script with esc at the "
                         "menu, or give --polls\n";
            status = 2;
        } else if (stop_ == Stop::CapReached) {
            std::cerr << "linefigs: stopped after " << pollCap
                      << " polls without an end; give --polls for longer runs\n";
            status = 2;
        } else if (stop_ == Stop::Signal) {
            status = 128 + pendingStopSignal();
        }
        if (std::string error; recording_ && !recording_->finish(screen_, error)) {
            std::cerr << "linefigs: " << error << '\n';
            if (status == 0) status = 1;
        }
        if (!options_.screenshot.empty() && end.kind != EndKind::Normal) {
            std::string error;
            if (!writePng(options_.screenshot, screen_, &error, options_.outputScale)) {
                std::cerr << "linefigs: " << error << '\n';
                if (status == 0) status = 1;
            }
        }
        if (!options_.svg.empty() && end.kind != EndKind::Normal) {
            // Stopped during a skip: the picture as it stands.
            if (!strokes_) strokes_.emplace(screen_);
            std::string error;
            if (!writeSvg(options_.svg, screen_, *strokes_, options_.outputScale, &error)) {
                std::cerr << "linefigs: " << error << '\n';
                if (status == 0) status = 1;
            }
        }
        return status;
    }

  private:
    bool stopWith(Stop reason) {
        stop_ = reason;
        return false;
    }

    const HostOptions& options_;
    Screen& screen_;
    Keyboard& keyboard_;
    std::uint64_t poll_ = 0;  // the index of the next poll
    KeyScript script_{options_.keys};
    Stop stop_ = Stop::None;
    std::optional<Recording> recording_;
    std::optional<StrokeRecorder> strokes_;
    bool strokesFromFigure_ = false;
};
}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend(const HostOptions& options, Screen& screen,
                                             Keyboard& keyboard) {
    return std::make_unique<HeadlessBackend>(options, screen, keyboard);
}

}  // namespace linefigs
