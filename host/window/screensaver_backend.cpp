#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "host/backend.h"
#include "host/launch/screensaver_target.h"
#include "host/presenting/skip_note.h"
#include "host/process/signals.h"
#include "host/timing/drawing_presents.h"
#include "host/timing/frame_schedule.h"
#include "host/timing/local_clock.h"
#include "host/timing/pacer.h"
#include "host/window/screensaver_video.h"
#include "host/window/x11_root_window.h"
#include "host/window/x_error_handlers.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
using Clock = std::chrono::steady_clock;

// How often the window's events are fetched when the drawing is not paced,
// and how long a wait with nothing to do sleeps before it looks for a signal
// again; paced polls with nothing to show run this far ahead of their time.
constexpr auto eventInterval = std::chrono::milliseconds(10);
constexpr auto idleWait = std::chrono::milliseconds(100);

std::string hexWindowId(std::uint64_t id) {
    std::ostringstream text;
    text << "0x" << std::hex << id;
    return text.str();
}

// The window backend as a screensaver: paced like the window, waking and
// presenting at most once per three refreshes and only what changed, without
// keys (started by hand in a window of its own, any key, click or move ends
// it). The menu is
// answered by the kind chooser before each wait, so a waiting poll returns at
// once and the menu is never shown.
class ScreensaverBackend final : public Backend {
  public:
    ScreensaverBackend(const HostOptions& options, Screen& screen, Keyboard& keyboard,
                       std::unique_ptr<ScreensaverVideo> video)
        : options_(options),
          screen_(screen),
          keyboard_(keyboard),
          video_(std::move(video)),
          pacer_(options.speed),
          frames_(video_->refreshPeriod() * framesPerDrawingPresent) {
        // Only SIGTERM and SIGHUP matter: keys and the mouse, where they count
        // at all, come as the window's events.
        installStopSignalHandlers();
    }

    ~ScreensaverBackend() override {
        video_.reset();
        removeSignalHandlers();
    }

    TimeOfDay timeOfDay() override {
        return options_.startTime ? *options_.startTime : localTimeOfDay();
    }

    bool beforePoll(PollPurpose purpose) override {
        if (note_) {
            // The skip is over: the run's screen takes the note's place whole.
            note_.reset();
            wholeNext_ = true;
        }
        if (purpose == PollPurpose::Waiting) {
            video_->fetchEvents();
            // Only a wait nothing answers (a kind chooser is always there) may sleep.
            if (keyboard_.waiting() == 0) video_->sleepUntil(Clock::now() + idleWait);
            return !stopping();
        }
        const Clock::time_point deadline = pacer_.deadlineFor(purpose);
        if (!pacer_.enabled()) {
            const auto now = Clock::now();
            if (now - video_->lastFetch() >= eventInterval) video_->fetchEvents();
            if (changed() && frames_.due(now)) present(now);
            return !stopping();
        }
        // A pause's polls change nothing on show, so they may run ahead of
        // their time and sleep in longer spells. The events are fetched when
        // the window system sends some, which ends the sleep early: a wake
        // of their own on a timer would cost as much as a frame.
        const auto ahead =
            purpose == PollPurpose::PauseStep ? Clock::duration(idleWait) : Clock::duration::zero();
        for (;;) {
            if (stopping()) return false;
            const auto now = Clock::now();
            if (changed() && frames_.due(now)) present(now);
            const auto wake = pacedWake(now, deadline, changed(), frames_.next(), ahead);
            if (!wake) return true;
            video_->sleepUntil(*wake);
        }
    }

    // Keys mean nothing to a screensaver, so the note names none.
    bool whileUnseen(const SkipProgress& progress, Keyboard& /*typed*/) override {
        if (!note_) note_.emplace(false);
        video_->fetchEvents();
        if (note_->update(progress) || video_->redrawWanted())
            video_->present(note_->screen(), true);
        return !stopping();
    }

    int finish(const ProgramEnd& end) override {
        int status = end.kind == EndKind::Error ? 1 : 0;
        // A report (a missing str4.DAT) stays on show until the daemon ends us.
        if (end.kind == EndKind::Error) {
            while (!stopping()) {
                video_->fetchEvents();
                if (changed()) present(Clock::now());
                video_->sleepUntil(Clock::now() + idleWait);
            }
        }
        if (const int signal = pendingStopSignal(); signal != 0) status = 128 + signal;
        if (!refusedXRequest().empty() && status == 0) status = 1;
        video_.reset();
        removeSignalHandlers();
        return status;
    }

  private:
    bool stopping() const {
        return video_->closed() || video_->userEnded() || pendingStopSignal() != 0 ||
               !refusedXRequest().empty();
    }
    bool changed() const {
        return video_->redrawWanted() || screen_.revision() != presentedRevision_;
    }

    void present(Clock::time_point now) {
        video_->present(screen_, wholeNext_);
        wholeNext_ = false;
        presentedRevision_ = screen_.revision();
        frames_.presented(now);
    }

    const HostOptions& options_;
    Screen& screen_;
    Keyboard& keyboard_;
    std::unique_ptr<ScreensaverVideo> video_;
    Pacer pacer_;
    std::uint64_t presentedRevision_ = 0;
    FrameSchedule frames_;
    // On show while the figures before --figure's are drawn unseen.
    std::optional<SkipNote> note_;
    bool wholeNext_ = false;
};
}  // namespace

std::unique_ptr<Backend> makeScreensaverBackend(const HostOptions& options, Screen& screen,
                                                Keyboard& keyboard) {
    const std::optional<ScreensaverTarget> target =
        screensaverTarget(options, std::getenv("XSCREENSAVER_WINDOW"));
    if (!target) {
        throw BackendRefusal(std::string("XSCREENSAVER_WINDOW is not an X window id: ") +
                             std::getenv("XSCREENSAVER_WINDOW"));
    }
    if (target->kind == ScreensaverTarget::Kind::GivenWindow &&
        lookUpWindow(target->window) == WindowLookup::Missing) {
        throw BackendRefusal("there is no X window " + hexWindowId(target->window) +
                             " to draw into");
    }
    std::string why;
    auto video = ScreensaverVideo::open(*target, options.squarePixels, why);
    if (!video) {
        std::cerr << "linefigs: " << why << '\n';
        return nullptr;
    }
    return std::make_unique<ScreensaverBackend>(options, screen, keyboard, std::move(video));
}

}  // namespace linefigs
