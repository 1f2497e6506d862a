#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "host/backend.h"
#include "host/launch/screensaver_target.h"
#include "host/launch/signals.h"
#include "host/timing/local_clock.h"
#include "host/timing/pacer.h"
#include "host/window/screensaver_video.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
using Clock = std::chrono::steady_clock;

// How often the window's events are fetched, and how long a wait with
// nothing to do sleeps before it looks for a signal again.
constexpr auto eventInterval = std::chrono::milliseconds(10);
constexpr auto idleWait = std::chrono::milliseconds(100);

// The window backend as a screensaver: paced like the window, presenting at
// most once per refresh and only what changed, without keys. The menu is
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
          pacer_(options.speed) {
        // Only SIGTERM and SIGHUP matter: nobody types to a screensaver.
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
        if (purpose == PollPurpose::Waiting) {
            video_->fetchEvents();
            // Only a wait nothing answers (a kind chooser is always there) may sleep.
            if (keyboard_.waiting() == 0) std::this_thread::sleep_for(idleWait);
            return !stopping();
        }
        const Clock::time_point deadline = pacer_.deadlineFor(purpose);
        for (;;) {
            const auto now = Clock::now();
            if (now - video_->lastFetch() >= eventInterval) video_->fetchEvents();
            if (stopping()) return false;
            if (changed() && now >= nextPresent_) present(now);
            if (!pacer_.enabled() || now >= deadline) return true;
            Clock::time_point wake = std::min(deadline, video_->lastFetch() + eventInterval);
            if (changed()) wake = std::min(wake, nextPresent_);
            std::this_thread::sleep_until(wake);
        }
    }

    int finish(const ProgramEnd& end) override {
        int status = end.kind == EndKind::Error ? 1 : 0;
        // A report (a missing str4.DAT) stays on show until the daemon ends us.
        if (end.kind == EndKind::Error) {
            while (!stopping()) {
                video_->fetchEvents();
                if (changed()) present(Clock::now());
                std::this_thread::sleep_for(idleWait);
            }
        }
        if (const int signal = pendingStopSignal(); signal != 0) status = 128 + signal;
        video_.reset();
        removeSignalHandlers();
        return status;
    }

  private:
    bool stopping() const { return video_->closed() || pendingStopSignal() != 0; }
    bool changed() const {
        return video_->redrawWanted() || screen_.revision() != presentedRevision_;
    }

    void present(Clock::time_point now) {
        video_->present(screen_, false);
        presentedRevision_ = screen_.revision();
        nextPresent_ = now + video_->refreshPeriod();
    }

    const HostOptions& options_;
    Screen& screen_;
    Keyboard& keyboard_;
    std::unique_ptr<ScreensaverVideo> video_;
    Pacer pacer_;
    std::uint64_t presentedRevision_ = 0;
    Clock::time_point nextPresent_{};
};
}  // namespace

std::unique_ptr<Backend> makeScreensaverBackend(const HostOptions& options, Screen& screen,
                                                Keyboard& keyboard) {
    const std::optional<ScreensaverTarget> target =
        screensaverTarget(options, std::getenv("XSCREENSAVER_WINDOW"));
    if (!target) {
        std::cerr << "linefigs: XSCREENSAVER_WINDOW is not an X window id: "
                  << std::getenv("XSCREENSAVER_WINDOW") << '\n';
        return nullptr;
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
