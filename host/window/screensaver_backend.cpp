#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "host/backend.h"
#include "host/frontend/runner.h"
#include "host/launch/screensaver_target.h"
#include "host/process/signals.h"
#include "host/window/screensaver_video.h"
#include "host/window/x11_root_window.h"
#include "host/window/x_error_handlers.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
using Clock = std::chrono::steady_clock;

// How long a report on show sleeps before it looks for a signal again.
constexpr auto idleWait = std::chrono::milliseconds(100);

std::string hexWindowId(std::uint64_t id) {
    std::ostringstream text;
    text << "0x" << std::hex << id;
    return text.str();
}

// The window as a screensaver: presents what the runner hands it, by default
// twenty times a second while a figure is drawn, without keys (started by
// hand in a window of its own, any key, click or move ends it). The menu is
// answered by the kind chooser before each wait, so a waiting poll returns at
// once and the menu is never shown.
class ScreensaverFrontEnd final : public FrontEnd {
  public:
    ScreensaverFrontEnd(const Screen& screen, std::unique_ptr<ScreensaverVideo> video)
        : screen_(screen), video_(std::move(video)) {}

    void present(const Screen& screen, bool whole) override {
        video_->present(screen, whole);
        presentedRevision_ = screen.revision();
    }
    void fetchEvents() override { video_->fetchEvents(); }
    // The events are fetched when the window system sends some, which ends
    // the sleep early: a wake of their own on a timer would cost as much as
    // a frame.
    void waitUntil(Clock::time_point deadline) override { video_->sleepUntil(deadline); }
    Clock::duration framePeriod() const override { return video_->refreshPeriod(); }
    bool closed() const override {
        return video_->closed() || video_->userEnded() || !refusedXRequest().empty();
    }
    bool redrawWanted() const override { return video_->redrawWanted(); }

    int finish(const ProgramEnd& end, int status) override {
        // A report (a missing str4.DAT) stays on show until the daemon ends us.
        if (end.kind == EndKind::Error) {
            while (!closed() && pendingStopSignal() == 0) {
                video_->fetchEvents();
                if (video_->redrawWanted() || screen_.revision() != presentedRevision_)
                    present(screen_, false);
                video_->sleepUntil(Clock::now() + idleWait);
            }
        }
        // The report was held until the daemon's signal, which came after
        // the runner had read none.
        if (const int signal = pendingStopSignal(); signal != 0) status = 128 + signal;
        if (!refusedXRequest().empty() && status == 0) status = 1;
        if (video_->displayLost() && status == 0) status = 1;
        return status;
    }

  private:
    const Screen& screen_;
    std::unique_ptr<ScreensaverVideo> video_;
    std::uint64_t presentedRevision_ = 0;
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
    const std::string unavailable =
        unavailableOn(desktopOf(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")), *target);
    if (!unavailable.empty()) throw BackendRefusal(unavailable);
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
    return makeRunner(options, screen, keyboard, RunnerSettings::forScreensaver(), [&] {
        return std::make_unique<ScreensaverFrontEnd>(screen, std::move(video));
    });
}

}  // namespace linefigs
