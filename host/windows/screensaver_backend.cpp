/*
 * Connects a Win32Window to the runner for screensaver use. makeScreensaverBackend turns the
 * options into a window role, opens the window and gives it to a front end, which passes
 * presenting, events and waiting on to the window. When the program ends with an error, the front
 * end's finish runs a small loop of its own with events, repaints and sleeps.
 */
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "host/backend.h"
#include "host/frontend/runner.h"
#include "host/launch/screensaver_target.h"
#include "host/process/signals.h"
#include "host/windows/win32_window.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
using Clock = std::chrono::steady_clock;
// The longest finish sleeps before it looks at the stop signal again.
constexpr auto idleWait = std::chrono::milliseconds(100);

// The screensaver: over every monitor until the user is back, or in the
// preview window of the settings page until it goes. It takes no keys; the
// kind chooser answers the menu.
class Win32ScreensaverFrontEnd final : public FrontEnd {
  public:
    Win32ScreensaverFrontEnd(const Screen& screen, std::unique_ptr<Win32Window> window)
        : screen_(screen), window_(std::move(window)) {}

    void present(const Screen& screen, bool whole) override {
        window_->present(screen, whole);
        presentedRevision_ = screen.revision();
    }
    void fetchEvents() override { window_->fetchEvents(); }
    void waitUntil(Clock::time_point deadline) override { window_->sleepUntil(deadline); }
    Clock::duration framePeriod() const override { return window_->refreshPeriod(); }
    bool closed() const override { return window_->closed(); }
    bool redrawWanted() const override { return window_->redrawWanted(); }

    // Gives the status back unchanged; only an error end holds the window open first.
    int finish(const ProgramEnd& end, int status) override {
        // A report (a missing str4.DAT) stays on show until the user is back.
        if (end.kind == EndKind::Error) {
            while (!closed() && pendingStopSignal() == 0) {
                window_->fetchEvents();
                // An exposed window and a changed screen both call for a repaint;
                // presentedRevision_ tells the second, since present records what it drew.
                if (window_->redrawWanted() || screen_.revision() != presentedRevision_) {
                    present(screen_, true);
                }
                window_->sleepUntil(Clock::now() + idleWait);
            }
        }
        return status;
    }

  private:
    // Not owned: the screen has to outlive this front end.
    const Screen& screen_;
    std::unique_ptr<Win32Window> window_;
    std::uint64_t presentedRevision_ = 0;
};
}  // namespace

std::unique_ptr<Backend> makeScreensaverBackend(const HostOptions& options, Screen& screen,
                                                Keyboard& keyboard) {
    const std::optional<ScreensaverTarget> target = screensaverTarget(options, nullptr);
    Win32Window::Settings settings;
    settings.squarePixels = options.squarePixels;
    settings.role = Win32Window::Role::Screensaver;
    // Without a target the role stays Screensaver, over the whole desktop.
    if (target && target->kind == ScreensaverTarget::Kind::GivenWindow) {
        settings.role = Win32Window::Role::Preview;
        settings.parent = target->window;
    } else if (target && target->kind == ScreensaverTarget::Kind::RootWindow) {
        throw BackendRefusal("--root draws into an X display's root window, which Windows has not");
    }
    std::string why;
    auto window = Win32Window::open(settings, keyboard, why);
    if (!window) {
        // A preview that cannot open is refused with an exception; the full screensaver prints the
        // reason and gives back null.
        if (settings.role == Win32Window::Role::Preview) throw BackendRefusal(why);
        std::cerr << "linefigs: " << why << '\n';
        return nullptr;
    }
    // window is captured by reference and moved out, so the function has to be called before this
    // one returns, and once only.
    return makeRunner(options, screen, keyboard, RunnerSettings::forScreensaver(), [&] {
        return std::make_unique<Win32ScreensaverFrontEnd>(screen, std::move(window));
    });
}

}  // namespace linefigs
