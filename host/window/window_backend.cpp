#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "host/backend.h"
#include "host/gif_recorder.h"
#include "host/local_clock.h"
#include "host/pacer.h"
#include "host/png.h"
#include "host/signals.h"
#include "host/window/key_mapping.h"
#include "host/window/screenshot_name.h"
#include "host/window/sdl_video.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace {
using Clock = std::chrono::steady_clock;

// A waiting poll sleeps at most this long, so a signal is seen soon.
constexpr auto idleWait = std::chrono::milliseconds(100);
// Without pacing the program polls as fast as it can; the window's events
// are still fetched this often.
constexpr auto unpacedEventInterval = std::chrono::milliseconds(2);
// Paced polls come 60 to 200 times a second, and asking the window system
// for events costs more than sleeping: between polls closer than this the
// backend sleeps, and the events wait for the next fetch.
constexpr auto pacedEventInterval = std::chrono::milliseconds(10);
// While the picture stands still the recording learns this often that it does.
constexpr auto recordingTick = std::chrono::milliseconds(50);
constexpr auto centisecond = std::chrono::milliseconds(10);

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

KeyName padKeyName(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_KP_0:
            return KeyName::pad0;
        case SDL_SCANCODE_KP_1:
            return KeyName::pad1;
        case SDL_SCANCODE_KP_2:
            return KeyName::pad2;
        case SDL_SCANCODE_KP_3:
            return KeyName::pad3;
        case SDL_SCANCODE_KP_4:
            return KeyName::pad4;
        case SDL_SCANCODE_KP_5:
            return KeyName::pad5;
        case SDL_SCANCODE_KP_6:
            return KeyName::pad6;
        case SDL_SCANCODE_KP_7:
            return KeyName::pad7;
        case SDL_SCANCODE_KP_8:
            return KeyName::pad8;
        case SDL_SCANCODE_KP_9:
            return KeyName::pad9;
        case SDL_SCANCODE_KP_PERIOD:
            return KeyName::padPeriod;
        case SDL_SCANCODE_KP_ENTER:
            return KeyName::padEnter;
        default:
            return KeyName::other;
    }
}

KeyName keyNameOf(const SDL_Keysym& keysym) {
    // The number pad by its place, since what its keys are called changes
    // with Num Lock.
    if (const KeyName pad = padKeyName(keysym.scancode); pad != KeyName::other) return pad;
    const SDL_Keycode sym = keysym.sym;
    if (sym >= SDLK_a && sym <= SDLK_z) return KeyName::letter;
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return static_cast<KeyName>(static_cast<int>(KeyName::f1) + (sym - SDLK_F1));
    }
    switch (sym) {
        case SDLK_ESCAPE:
            return KeyName::escape;
        case SDLK_RETURN:
            return KeyName::enter;
        case SDLK_BACKSPACE:
            return KeyName::backspace;
        case SDLK_TAB:
            return KeyName::tab;
        case SDLK_UP:
            return KeyName::up;
        case SDLK_DOWN:
            return KeyName::down;
        case SDLK_LEFT:
            return KeyName::left;
        case SDLK_RIGHT:
            return KeyName::right;
        case SDLK_HOME:
            return KeyName::home;
        case SDLK_END:
            return KeyName::end;
        case SDLK_PAGEUP:
            return KeyName::pageUp;
        case SDLK_PAGEDOWN:
            return KeyName::pageDown;
        case SDLK_INSERT:
            return KeyName::insert;
        case SDLK_DELETE:
            return KeyName::del;
        case SDLK_PAUSE:
            return KeyName::pause;
        default:
            return KeyName::other;
    }
}

KeyPress keyPressOf(const SDL_KeyboardEvent& event) {
    const Uint16 mod = event.keysym.mod;
    KeyPress press;
    press.name = keyNameOf(event.keysym);
    if (press.name == KeyName::letter) press.letter = static_cast<char>(event.keysym.sym);
    press.ctrl = (mod & KMOD_CTRL) != 0;
    press.alt = (mod & (KMOD_ALT | KMOD_MODE)) != 0;
    press.shift = (mod & KMOD_SHIFT) != 0;
    press.numLock = (mod & KMOD_NUM) != 0;
    press.repeat = event.repeat != 0;
    return press;
}

bool isModifierOnly(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_MODE:
        case SDLK_CAPSLOCK:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_SCROLLLOCK:
            return true;
        default:
            return false;
    }
}

// The window backend: presents the screen whenever it changed, at most once
// per display refresh, paces the polls for the eye and feeds the keys typed
// into the window to the keyboard.
class WindowBackend final : public Backend {
  public:
    WindowBackend(const HostOptions& options, Screen& screen, Keyboard& keyboard,
                  std::unique_ptr<SdlVideo> video, std::unique_ptr<GifRecorder> recorder)
        : options_(options),
          screen_(screen),
          keyboard_(keyboard),
          video_(std::move(video)),
          recorder_(std::move(recorder)),
          pacer_(options.speed) {
        // Pointer and touch input mean nothing here; not even waking up for them.
        for (const Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,
                                  SDL_MOUSEWHEEL, SDL_FINGERMOTION, SDL_FINGERDOWN, SDL_FINGERUP}) {
            SDL_EventState(type, SDL_IGNORE);
        }
        SDL_StartTextInput();
        installSignalHandlers(keyboard_);
        const auto now = Clock::now();
        lastEvents_ = now;
        lastRecorded_ = now;
        present(now);
    }

    ~WindowBackend() override {
        video_.reset();
        removeSignalHandlers();
    }

    TimeOfDay timeOfDay() override {
        return options_.startTime ? *options_.startTime : localTimeOfDay();
    }

    bool beforePoll(PollPurpose purpose) override {
        const Clock::time_point deadline = pacer_.deadlineFor(purpose);
        const bool waiting = purpose == PollPurpose::waiting;
        if (!waiting && !pacer_.enabled()) return unpacedPoll();

        if (waiting || Clock::now() - lastEvents_ >= pacedEventInterval) fetchEvents();
        bool waited = false;
        for (;;) {
            if (stopping()) return false;
            const auto now = Clock::now();
            if (changed() && now >= nextPresent_) present(now);
            noteStillPicture(now);
            Clock::time_point wake;
            if (waiting) {
                if (waited || keyboard_.waiting() > 0) return true;
                wake = now + idleWait;
            } else {
                if (now >= deadline) return true;
                wake = deadline;
            }
            if (changed()) wake = std::min(wake, nextPresent_);
            if (!waiting && wake < lastEvents_ + pacedEventInterval) {
                std::this_thread::sleep_until(wake);
            } else {
                waitForEvents(wake - now);
            }
            waited = true;
        }
    }

    int finish(const ProgramEnd& end) override {
        int status = end.kind == EndKind::error ? 1 : 0;
        // The report stays readable until the user has seen it.
        if (end.kind == EndKind::error && !stopping()) showReport();
        if (const int signal = pendingStopSignal(); signal != 0) status = 128 + signal;
        finishRecording();
        video_.reset();
        removeSignalHandlers();
        return status;
    }

  private:
    bool stopping() const { return closed_ || pendingStopSignal() != 0; }
    bool changed() const { return redraw_ || screen_.revision() != presentedRevision_; }

    bool unpacedPoll() {
        const auto now = Clock::now();
        if (now - lastEvents_ >= unpacedEventInterval) fetchEvents();
        if (changed() && now >= nextPresent_) present(now);
        noteStillPicture(now);
        return !stopping();
    }

    void present(Clock::time_point now) {
        video_->present(screen_, redraw_);
        presentedRevision_ = screen_.revision();
        redraw_ = false;
        nextPresent_ = now + video_->refreshPeriod();
        if (recorder_ && ++presentsSinceRecorded_ >= std::max(options_.recordEvery, 1)) {
            record(now);
        }
    }

    // --- events ---

    void fetchEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
            handle(event);
        lastEvents_ = Clock::now();
    }

    // Sleeps until an event comes or `timeout` has passed, never less than a
    // millisecond, so the last fraction of a wait does not spin.
    void waitForEvents(Clock::duration timeout) {
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(timeout).count();
        SDL_Event event;
        // SDL 2.26 on X11 may report no event at the first SDL_PollEvent after
        // an interrupted wait, so the event the wait hands back is handled here.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp<long long>(ms, 1, 1000))) !=
            0) {
            handle(event);
            fetchEvents();
        } else {
            // The wait fetched whatever there was, and found nothing.
            lastEvents_ = Clock::now();
        }
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(event.window);
                break;
            case SDL_KEYDOWN:
                handleKeyDown(event.key);
                break;
            case SDL_TEXTINPUT: {
                const SDL_Keymod mod = SDL_GetModState();
                for (const Key key : keysForText(event.text.text, (mod & KMOD_CTRL) != 0,
                                                 (mod & (KMOD_ALT | KMOD_MODE)) != 0)) {
                    keyboard_.push(key);
                }
                break;
            }
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                video_->dropTextures();
                redraw_ = true;
                break;
            default:
                break;
        }
    }

    void handleWindowEvent(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                video_->updateRefreshPeriod();
                redraw_ = true;
                break;
            // What was shown is gone or no longer fits: show it again.
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                redraw_ = true;
                break;
            default:
                break;
        }
    }

    void handleKeyDown(const SDL_KeyboardEvent& event) {
        const KeyAction action = actionFor(keyPressOf(event));
        switch (action.kind) {
            case KeyAction::Kind::key:
                keyboard_.push(action.key);
                break;
            case KeyAction::Kind::breakRequest:
                keyboard_.requestBreak();
                break;
            case KeyAction::Kind::toggleFullscreen:
                video_->toggleFullscreen();
                redraw_ = true;
                return;
            case KeyAction::Kind::screenshot:
                takeScreenshot();
                return;
            case KeyAction::Kind::none:
                break;
        }
        if (!isModifierOnly(event.keysym.sym)) keyPressed_ = true;
    }

    void takeScreenshot() const {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // Screenshots land where the user started the program, not in the -C folder.
        const std::filesystem::path folder = options_.startDirectory;
        std::string name = (folder / screenshotName(local)).string();
        for (int attempt = 2; std::filesystem::exists(name) && attempt < 100; ++attempt) {
            name = (folder / screenshotName(local, attempt)).string();
        }
        std::string error;
        if (writePng(name, screen_, &error)) {
            std::cerr << "linefigs: screenshot written to " << name << '\n';
        } else {
            std::cerr << "linefigs: cannot write the screenshot " << name << ": " << error << '\n';
        }
    }

    // After a run-time error: the report stays on show until a key is pressed
    // or the window is closed.
    void showReport() {
        SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
        keyPressed_ = false;
        redraw_ = true;
        while (!keyPressed_ && !stopping()) {
            const auto now = Clock::now();
            if (changed()) present(now);
            noteStillPicture(now);
            waitForEvents(idleWait);
        }
    }

    // --- recording ---

    // The recording gives every frame the time it was on show: while the
    // picture stands still the frame on show is lengthened now and then.
    void noteStillPicture(Clock::time_point now) {
        if (recorder_ && !changed() && now - lastRecorded_ >= recordingTick) record(now);
    }

    void record(Clock::time_point now) {
        const auto centiseconds = (now - lastRecorded_) / centisecond;
        if (centiseconds < 1) return;
        lastRecorded_ += centiseconds * centisecond;
        presentsSinceRecorded_ = 0;
        try {
            recorder_->addFrame(screen_,
                                static_cast<int>(std::min<long long>(centiseconds, 1 << 30)));
        } catch (const std::exception& failure) {
            std::cerr << "linefigs: recording stopped: " << failure.what() << '\n';
            recorder_.reset();
        }
    }

    void finishRecording() {
        if (!recorder_) return;
        record(Clock::now());
        try {
            if (recorder_) recorder_->finish();
        } catch (const std::exception& failure) {
            std::cerr << "linefigs: " << failure.what() << '\n';
        }
        recorder_.reset();
    }

    const HostOptions& options_;
    Screen& screen_;
    Keyboard& keyboard_;
    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<GifRecorder> recorder_;
    Pacer pacer_;
    std::uint64_t presentedRevision_ = 0;
    bool redraw_ = true;
    bool closed_ = false;
    bool keyPressed_ = false;
    Clock::time_point nextPresent_{};
    Clock::time_point lastEvents_{};
    Clock::time_point lastRecorded_{};
    int presentsSinceRecorded_ = 0;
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
        if (options.backend == BackendKind::window) std::cerr << "linefigs: " << why << '\n';
        return nullptr;
    }
    std::unique_ptr<GifRecorder> recorder;
    if (!options.record.empty()) recorder = std::make_unique<GifRecorder>(options.record);
    return std::make_unique<WindowBackend>(options, screen, keyboard, std::move(video),
                                           std::move(recorder));
}
