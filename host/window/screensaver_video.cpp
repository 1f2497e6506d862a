#include "host/window/screensaver_video.h"

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "host/window/sdl_start.h"
#include "host/window/surface_presenter.h"
#include "host/window/texture_presenter.h"
#include "host/window/wayland_input_wait.h"
#include "host/window/wayland_presenter.h"
#include "host/window/wayland_window.h"
#include "host/window/x11_fill_presenter.h"
#include "host/window/x11_input_wait.h"
#include "host/window/x11_root_window.h"
#include "host/window/x11_shm_presenter.h"

namespace linefigs {

namespace {
constexpr int defaultRefreshRate = 60;
// The pointer's place when the window appears, and a key still held from the
// command that started the run, say nothing about wanting it to end.
constexpr auto userGrace = std::chrono::seconds(1);

SDL_Window* openWindow(const ScreensaverTarget& target, std::string& why) {
    using Kind = ScreensaverTarget::Kind;
    if (target.kind == Kind::OwnWindow) {
        // Made as large as the screen from the start: without a window manager
        // to honour the full-screen request, the window keeps the size it was
        // made with.
        SDL_Rect bounds{0, 0, 640, 480};
        SDL_GetDisplayBounds(0, &bounds);
        SDL_Window* window =
            createWindowWithoutEgl("linefigs", bounds.x, bounds.y, bounds.w, bounds.h,
                                   SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
        if (window == nullptr) why = SDL_GetError();
        return window;
    }
    const std::uint64_t id = target.kind == Kind::RootWindow ? rootWindowId(why) : target.window;
    if (id == 0) return nullptr;
    // SDL takes an X window id through a pointer-sized handle.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    SDL_Window* window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(id));
    if (window == nullptr)
        why = "cannot draw into X window " + std::to_string(id) + ": " + SDL_GetError();
    return window;
}

// SDL's window surface, or SDL's software renderer where the surface has
// another pixel format, which the renderer converts, or where there is no
// surface at all (Wayland, should the compositor share no memory), any
// renderer; nullptr, and `why`, when none can be had.
std::unique_ptr<WindowPresenter> sdlPresenter(SDL_Window* window, bool squarePixels,
                                              std::string& why) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface != nullptr && surface->format->format == SDL_PIXELFORMAT_RGB888)
        return makeSurfacePresenter(window, squarePixels);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, surface == nullptr ? 0 : SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        why = SDL_GetError();
        return nullptr;
    }
    return makeTexturePresenter(renderer, squarePixels);
}
}  // namespace

struct ScreensaverVideo::State {
    SDL_Window* window = nullptr;
    std::unique_ptr<WindowPresenter> presenter;
    std::optional<X11InputWait> input;
    std::optional<WaylandInputWait> waylandInput;

    ~State() {
        presenter.reset();
        // A foreign window stays its owner's; SDL only lets go of it.
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
};

ScreensaverVideo::ScreensaverVideo(std::unique_ptr<State> state)
    : s_(std::move(state)),
      refreshPeriod_(std::chrono::nanoseconds(std::chrono::seconds(1)) / defaultRefreshRate) {}
ScreensaverVideo::~ScreensaverVideo() = default;

std::unique_ptr<ScreensaverVideo> ScreensaverVideo::open(const ScreensaverTarget& target,
                                                         bool squarePixels, std::string& why) {
    if (!startSdlVideo({.allowScreensaver = true}, why)) return nullptr;
    auto state = std::make_unique<State>();
    state->window = openWindow(target, why);
    if (state->window == nullptr) return nullptr;
    SDL_ShowCursor(SDL_DISABLE);
    state->input.emplace(state->window);
    state->waylandInput = WaylandInputWait::forWindow(state->window);

    // On X the server fills the picture's blocks itself, which costs a
    // fraction of painting a large frame and copying it; the blocks are
    // nearest scaling's, not the window's sharp scaling. Else memory shared
    // with the X server or the Wayland compositor where it offers it, else
    // SDL's own ways.
    state->presenter = makeX11FillPresenter(state->window, squarePixels);
    if (state->presenter == nullptr)
        state->presenter = makeX11ShmPresenter(state->window, squarePixels);
    if (state->presenter == nullptr)
        state->presenter = makeWaylandPresenter(state->window, squarePixels);
    if (state->presenter == nullptr)
        state->presenter = sdlPresenter(state->window, squarePixels, why);
    if (state->presenter == nullptr) return nullptr;
    std::unique_ptr<ScreensaverVideo> video(new ScreensaverVideo(std::move(state)));
    video->readsUser_ = target.kind == ScreensaverTarget::Kind::OwnWindow;
    video->openedAt_ = Clock::now();
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(video->s_->window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        video->refreshPeriod_ =
            std::chrono::nanoseconds(std::chrono::seconds(1)) / mode.refresh_rate;
    }
    return video;
}

bool ScreensaverVideo::displayLost() const {
    return s_->waylandInput && s_->waylandInput->connectionLost();
}

void ScreensaverVideo::present(const Screen& screen, bool whole) {
    s_->presenter->present(screen, whole || redraw_);
    redraw_ = false;
}

void ScreensaverVideo::sleepUntil(Clock::time_point until) {
    const bool events =
        s_->waylandInput ? s_->waylandInput->sleepUntil(until) : s_->input->sleepUntil(until);
    if (events) fetchEvents();
}

void ScreensaverVideo::fetchEvents() {
    lastFetch_ = Clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) closed_ = true;
        if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN ||
            event.type == SDL_MOUSEMOTION) {
            if (readsUser_ && lastFetch_ - openedAt_ >= userGrace) userEnded_ = true;
            continue;
        }
        if (event.type != SDL_WINDOWEVENT) continue;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closed_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                redraw_ = true;
                break;
            default:
                break;
        }
    }
}

}  // namespace linefigs
