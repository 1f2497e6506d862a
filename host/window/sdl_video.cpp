#include "host/window/sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "host/presenting/picture_layout.h"
#include "host/window/presentation_choice.h"
#include "host/window/sdl_start.h"
#include "host/window/surface_presenter.h"
#include "host/window/texture_presenter.h"
#include "host/window/wayland_input_wait.h"
#include "host/window/wayland_presenter.h"
#include "host/window/wayland_window.h"
#include "host/window/x11_input_wait.h"
#include "host/window/x11_shm_presenter.h"
#include "host/window/x11_window_manager.h"

namespace linefigs {

namespace {
constexpr int defaultRefreshRate = 60;
constexpr int minimumWidth = 160;
constexpr int minimumHeight = 100;
constexpr unsigned glRenderer = 0x1F01;  // GL_RENDERER
constexpr Uint64 closeGraceMs = 100;
constexpr const char* windowTitle = "linefigs";

bool contains(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           }) != text.end();
}

// An OpenGL renderer may run on the processor (llvmpipe under Xvfb or in a
// virtual machine); there it costs far more than scaling the picture ourselves.
bool rendersOnGraphicsProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return false;
    if (std::string_view(info.name).substr(0, 6) != "opengl") return true;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return true;
    const auto* name = reinterpret_cast<const char*>(getString(glRenderer));
    if (name == nullptr) return true;
    for (const std::string_view soft :
         {"llvmpipe", "softpipe", "software", "swrast", "swiftshader"}) {
        if (contains(name, soft)) return false;
    }
    return true;
}
}  // namespace

struct SdlVideo::State {
    SDL_Window* window = nullptr;
    bool squarePixels = false;
    std::chrono::nanoseconds refreshPeriod{std::chrono::seconds(1) / defaultRefreshRate};
    std::unique_ptr<WindowPresenter> presenter;
    std::optional<X11InputWait> input;
    std::optional<WaylandInputWait> waylandInput;

    ~State() {
        presenter.reset();
        if (window != nullptr) {
            // SDL 2.26 on X11 ends a wait by sending an event to the window over
            // a second connection; should the window be gone before the server
            // takes that event, Xlib ends the process with status 1. Hidden at
            // once, the window goes only after the server has had time for it.
            SDL_HideWindow(window);
            const Uint64 until = SDL_GetTicks64() + closeGraceMs;
            while (SDL_GetTicks64() < until) {
                SDL_PumpEvents();
                SDL_Delay(5);
            }
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
};

SdlVideo::SdlVideo(std::unique_ptr<State> state) : s_(std::move(state)) {}
SdlVideo::~SdlVideo() = default;

std::unique_ptr<SdlVideo> SdlVideo::open(const Settings& settings, std::string& why) {
    if (!startSdlVideo({}, why)) return nullptr;
    auto state = std::make_unique<State>();

    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowSize size =
        startWindowSize(settings.scale, settings.squarePixels, usable.w, usable.h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Without a graphics processor no OpenGL context is made at all, so
    // Mesa's software renderer is never loaded.
    const PresentationFacts facts = presentationFacts(SDL_GetHint(SDL_HINT_RENDER_DRIVER));
    const bool tryRenderer = choosePresentation(facts) == Presentation::GraphicsProcessor;
    const auto createWindow = [&](bool forRenderer) {
        const int x = SDL_WINDOWPOS_CENTERED;
        const int y = SDL_WINDOWPOS_CENTERED;
        SDL_Window* window = forRenderer
                                 ? SDL_CreateWindow(windowTitle, x, y, size.w, size.h, flags)
                                 : createWindowWithoutEgl(windowTitle, x, y, size.w, size.h, flags);
        if (window != nullptr) SDL_SetWindowMinimumSize(window, minimumWidth, minimumHeight);
        return window;
    };
    state->window = createWindow(tryRenderer);
    if (state->window == nullptr) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = nullptr;
    if (tryRenderer) {
        renderer = SDL_CreateRenderer(state->window, -1,
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer != nullptr && !rendererAskedFor(facts) && !rendersOnGraphicsProcessor(renderer)) {
        // A fresh window without OpenGL for the surface of our own.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        SDL_DestroyWindow(state->window);
        state->window = createWindow(false);
        if (state->window == nullptr) {
            why = SDL_GetError();
            return nullptr;
        }
    }
    state->squarePixels = settings.squarePixels;
    // Without a renderer the picture is scaled here: into memory shared with
    // the X server or the Wayland compositor where it offers it, else into
    // SDL's window surface.
    if (renderer == nullptr)
        state->presenter = makeX11ShmPresenter(state->window, settings.squarePixels);
    if (renderer == nullptr && state->presenter == nullptr)
        state->presenter = makeWaylandPresenter(state->window, settings.squarePixels);
    if (renderer == nullptr && state->presenter == nullptr) {
        SDL_Surface* surface = SDL_GetWindowSurface(state->window);
        if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_RGB888) {
            // No surface of its own (Wayland in SDL 2.26) or an unusual pixel
            // format: one of SDL's renderers does the work.
            const Uint32 kind =
                surface == nullptr ? SDL_RENDERER_PRESENTVSYNC : SDL_RENDERER_SOFTWARE;
            renderer = SDL_CreateRenderer(state->window, -1, kind);
            if (renderer == nullptr) {
                why = SDL_GetError();
                return nullptr;
            }
        }
    }
    if (renderer != nullptr) {
        state->presenter = makeTexturePresenter(renderer, settings.squarePixels);
    } else if (state->presenter == nullptr) {
        state->presenter = makeSurfacePresenter(state->window, settings.squarePixels);
    }
    SDL_ShowWindow(state->window);
    state->input.emplace(state->window);
    state->waylandInput = WaylandInputWait::forWindow(state->window);
    std::unique_ptr<SdlVideo> video(new SdlVideo(std::move(state)));
    video->updateRefreshPeriod();
    return video;
}

void SdlVideo::present(const Screen& screen, bool whole) {
    s_->presenter->present(screen, whole);
}

void SdlVideo::toggleFullscreen() {
    // Without a window manager to grant it, SDL would mark the window full
    // screen while it stays as it was, and the next F11, once one has come,
    // would "leave" a full screen never had: the state stays as it was.
    if (!fullscreenCanBeGranted(s_->window)) return;
    const bool full = (SDL_GetWindowFlags(s_->window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(s_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlVideo::setTitle(const std::string& title) {
    SDL_SetWindowTitle(s_->window, title.c_str());
}

int SdlVideo::screenshotScale() const {
    if (s_->squarePixels) return 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(s_->window, &w, &h);
    const PictureLayout layout = layoutPicture(w, h, 320, 200, false);
    return shownOutputScale(layout.frame.w, layout.frame.h);
}

bool SdlVideo::copyText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

void SdlVideo::dropTextures() {
    s_->presenter->dropTextures();
}

bool SdlVideo::displayLost() const {
    return s_->waylandInput && s_->waylandInput->connectionLost();
}

bool SdlVideo::sleepUntil(std::chrono::steady_clock::time_point until) {
    if (s_->waylandInput) return s_->waylandInput->sleepUntil(until);
    return s_->input->sleepUntil(until);
}

std::chrono::nanoseconds SdlVideo::refreshPeriod() const {
    return s_->refreshPeriod;
}

void SdlVideo::updateRefreshPeriod() {
    SDL_DisplayMode mode{};
    int rate = defaultRefreshRate;
    const int display = SDL_GetWindowDisplayIndex(s_->window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        rate = mode.refresh_rate;
    }
    s_->refreshPeriod = std::chrono::nanoseconds(std::chrono::seconds(1)) / rate;
}

}  // namespace linefigs
