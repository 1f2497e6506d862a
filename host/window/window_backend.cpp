#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "host/backend.h"
#include "host/frontend/runner.h"
#include "host/process/signals.h"
#include "host/window/sdl_video.h"
#include "host/window/window_events.h"
#include "host/window/x_error_handlers.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {
// A report on show looks for a key or a close this often.
constexpr auto reportWait = std::chrono::milliseconds(100);

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// The window: presents the screen the runner hands it, sleeps with an ear on
// the window system, and feeds the keys typed into it to the runner; F11 is
// its own, F12 and Shift+F12 the runner's pictures, Ctrl+Shift+C the
// runner's command for the figure, onto the window system's clipboard.
class WindowFrontEnd final : public FrontEnd {
  public:
    WindowFrontEnd(const Screen& screen, Keyboard& keyboard, std::unique_ptr<SdlVideo> video)
        : screen_(screen),
          video_(std::move(video)),
          events_(
              keyboard, *video_, [this] { host_->screenshot(); }, [this] { host_->svgPicture(); },
              [this] { host_->copyFigure(); }) {}

    ~WindowFrontEnd() override {
        onDisplayLost(nullptr);
        video_.reset();
    }

    void connect(FrontEndHost& host) override {
        host_ = &host;
        // The process ends from inside Xlib when the display goes away; the
        // recording is finished first, so that what was recorded is kept.
        onDisplayLost([this] { host_->platformLost(); });
    }

    void present(const Screen& screen, bool whole) override {
        video_->present(screen, whole || events_.redrawWanted());
        events_.redrawn();
        presentedRevision_ = screen.revision();
    }
    void fetchEvents() override {
        events_.sendKeysTo(host_->keys());
        events_.fetch();
    }
    void waitUntil(Clock::time_point deadline) override {
        events_.sendKeysTo(host_->keys());
        events_.sleepUntil(deadline);
    }
    Clock::duration framePeriod() const override { return video_->refreshPeriod(); }
    bool closed() const override { return events_.closed() || !refusedXRequest().empty(); }
    bool redrawWanted() const override { return events_.redrawWanted(); }
    void setTitle(const std::string& title) override { video_->setTitle(title); }
    int screenshotScale() const override { return video_->screenshotScale(); }
    bool copyText(const std::string& text) override { return video_->copyText(text); }

    int finish(const ProgramEnd& end, int status) override {
        // The report stays readable until the user has seen it.
        if (end.kind == EndKind::Error && !closed() && pendingStopSignal() == 0) showReport();
        // A signal that ended the report's wait ends the run as it would the drawing.
        if (const int signal = pendingStopSignal(); signal != 0) status = 128 + signal;
        if (!refusedXRequest().empty() && status == 0) status = 1;
        if (video_->displayLost() && status == 0) status = 1;
        onDisplayLost(nullptr);
        return status;
    }

  private:
    // After a run-time error: the report stays on show until a key is pressed
    // or the window is closed.
    void showReport() {
        events_.dropKeys();
        events_.forgetKeyPress();
        events_.wantRedraw();
        while (!events_.keyPressed() && !closed() && pendingStopSignal() == 0) {
            if (events_.redrawWanted() || screen_.revision() != presentedRevision_)
                present(screen_, true);
            events_.waitFor(reportWait);
        }
    }

    const Screen& screen_;
    std::unique_ptr<SdlVideo> video_;
    WindowEvents events_;
    FrontEndHost* host_ = nullptr;
    std::uint64_t presentedRevision_ = 0;
};
}  // namespace

std::unique_ptr<Backend> makeWindowBackend(const HostOptions& options, Screen& screen,
                                           Keyboard& keyboard) {
    if (!hasDisplay()) return nullptr;
    std::string why;
    auto video = SdlVideo::open({options.scale, options.squarePixels, options.fullscreen}, why);
    if (!video) {
        // Asked for by name, the window deserves a reason; otherwise another
        // backend is tried quietly.
        if (options.backend == BackendKind::Window) std::cerr << "linefigs: " << why << '\n';
        return nullptr;
    }
    return makeRunner(options, screen, keyboard, RunnerSettings::forWindow(), [&] {
        return std::make_unique<WindowFrontEnd>(screen, keyboard, std::move(video));
    });
}

}  // namespace linefigs
