#include <windows.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "host/backend.h"
#include "host/frontend/runner.h"
#include "host/process/signals.h"
#include "host/windows/win32_window.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {
// A report on show looks for a key or a close this often.
constexpr auto reportWait = std::chrono::milliseconds(100);

// The window: presents what the runner hands it, sleeps on a waitable timer
// with an ear on its messages, and feeds the keys typed into it to the
// runner; F11 and Alt+Enter are its own, F12, Shift+F12 and Ctrl+Shift+C
// (the figure's command onto the clipboard) the runner's.
class Win32FrontEnd final : public FrontEnd {
  public:
    Win32FrontEnd(const Screen& screen, std::unique_ptr<Win32Window> window)
        : screen_(screen), window_(std::move(window)) {}

    void connect(FrontEndHost& host) override {
        host_ = &host;
        window_->onPictures([this] { host_->screenshot(); }, [this] { host_->svgPicture(); },
                            [this] { host_->copyFigure(); });
    }
    void present(const Screen& screen, bool whole) override {
        window_->present(screen, whole);
        presentedRevision_ = screen.revision();
    }
    void fetchEvents() override {
        window_->sendKeysTo(host_->keys());
        window_->fetchEvents();
    }
    void waitUntil(Clock::time_point deadline) override {
        window_->sendKeysTo(host_->keys());
        window_->sleepUntil(deadline);
    }
    Clock::duration framePeriod() const override { return window_->refreshPeriod(); }
    bool closed() const override { return window_->closed(); }
    bool redrawWanted() const override { return window_->redrawWanted(); }
    void setTitle(const std::string& title) override { window_->setTitle(title); }
    int screenshotScale() const override { return window_->screenshotScale(); }
    bool copyText(const std::string& text) override { return window_->copyText(text); }

    int finish(const ProgramEnd& end, int status) override {
        // The report stays readable until a key is pressed or the window closes.
        if (end.kind == EndKind::Error && !closed() && pendingStopSignal() == 0) {
            window_->dropKeys();
            window_->forgetKeyPress();
            window_->wantRedraw();
            while (!window_->keyPressed() && !closed() && pendingStopSignal() == 0) {
                if (window_->redrawWanted() || screen_.revision() != presentedRevision_) {
                    present(screen_, true);
                }
                window_->sleepUntil(Clock::now() + reportWait);
            }
        }
        return status;
    }

  private:
    const Screen& screen_;
    std::unique_ptr<Win32Window> window_;
    FrontEndHost* host_ = nullptr;
    std::uint64_t presentedRevision_ = 0;
};

// Started from Explorer, the program has a console of its own that only
// shows the window's messages; it goes. One shared with a command prompt stays.
void leaveOwnConsole() {
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1) FreeConsole();
}
}  // namespace

std::unique_ptr<Backend> makeWindowBackend(const HostOptions& options, Screen& screen,
                                           Keyboard& keyboard) {
    std::string why;
    Win32Window::Settings settings;
    settings.scale = options.scale;
    settings.squarePixels = options.squarePixels;
    settings.fullscreen = options.fullscreen;
    auto window = Win32Window::open(settings, keyboard, why);
    if (!window) {
        if (options.backend == BackendKind::Window) std::cerr << "linefigs: " << why << '\n';
        return nullptr;
    }
    leaveOwnConsole();
    return makeRunner(options, screen, keyboard, RunnerSettings::forWindow(),
                      [&] { return std::make_unique<Win32FrontEnd>(screen, std::move(window)); });
}

}  // namespace linefigs
