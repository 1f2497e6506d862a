#include "host/window/sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <span>
#include <string_view>
#include <vector>

#include "host/window/frame_painter.h"
#include "host/window/picture_layout.h"
#include "host/window/presentation_choice.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace {
constexpr int defaultRefreshRate = 60;
constexpr int minimumWidth = 160;
constexpr int minimumHeight = 100;
constexpr unsigned glRenderer = 0x1F01;  // GL_RENDERER
constexpr Uint64 closeGraceMs = 100;

void destroy(SDL_Texture*& texture) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    texture = nullptr;
}

void setDrawColour(SDL_Renderer* renderer, std::uint32_t rgb) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                           static_cast<Uint8>(rgb), SDL_ALPHA_OPAQUE);
}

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
    bool squarePixels = false;
    SDL_Window* window = nullptr;
    std::chrono::nanoseconds refreshPeriod{std::chrono::seconds(1) / defaultRefreshRate};
    std::vector<std::uint32_t> rgb;  // the picture as the screen shows it now

    // With a graphics processor: the renderer scales one small texture.
    SDL_Renderer* renderer = nullptr;
    bool targetsSupported = false;
    SDL_Texture* picture = nullptr;  // width() x 200
    int pictureWidth = 0;
    SDL_Texture* prescaled = nullptr;  // enlarged by whole factors
    int prescaledW = 0;
    int prescaledH = 0;

    // Without one: the picture is scaled into the window's own surface, and
    // only what changed since the last present is scaled and sent.
    FramePainter painter{false};
    std::vector<SDL_Rect> rects;

    ~State() {
        destroy(prescaled);
        destroy(picture);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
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

    void capture(const Screen& screen) {
        rgb.resize(static_cast<std::size_t>(screen.width()) * Screen::height);
        renderRgb(screen, rgb);
    }

    // --- with a renderer ---

    bool uploadPicture(const Screen& screen) {
        const int width = screen.width();
        if (picture == nullptr || pictureWidth != width) {
            destroy(picture);
            picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                        SDL_TEXTUREACCESS_STREAMING, width, Screen::height);
            if (picture == nullptr) return false;
            pictureWidth = width;
        }
        capture(screen);
        return SDL_UpdateTexture(picture, nullptr, rgb.data(), width * 4) == 0;
    }

    SDL_Texture* prescaledTexture(int w, int h) {
        if (prescaled != nullptr && prescaledW == w && prescaledH == h) return prescaled;
        destroy(prescaled);
        prescaled =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (prescaled == nullptr) return nullptr;
        SDL_SetTextureScaleMode(prescaled, SDL_ScaleModeLinear);
        prescaledW = w;
        prescaledH = h;
        return prescaled;
    }

    void render(const Screen& screen) {
        const std::uint32_t border = rgbOf(borderRgbi(screen));
        if (screen.mode() == ScreenMode::Text || !uploadPicture(screen)) {
            setDrawColour(renderer, 0);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            return;
        }
        int outputW = 0;
        int outputH = 0;
        SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
        const int width = screen.width();
        const PictureLayout layout =
            layoutPicture(outputW, outputH, width, Screen::height, squarePixels);
        const SDL_Rect frame{layout.frame.x, layout.frame.y, layout.frame.w, layout.frame.h};
        const bool exact = layout.exact(width, Screen::height);
        const bool fractionOnly = layout.prescaleX == 1 && layout.prescaleY == 1;
        SDL_Texture* target = nullptr;
        if (!exact && !fractionOnly && targetsSupported) {
            target = prescaledTexture(width * layout.prescaleX, Screen::height * layout.prescaleY);
        }
        if (target != nullptr && SDL_SetRenderTarget(renderer, target) == 0) {
            SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            SDL_SetRenderTarget(renderer, nullptr);
        } else {
            // One pass does: whole factors only, or only the fraction.
            target = picture;
            SDL_SetTextureScaleMode(picture, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
        setDrawColour(renderer, border);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, target, nullptr, &frame);
        SDL_RenderPresent(renderer);
    }

    // --- into the window's surface ---

    void draw(const Screen& screen, bool whole) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr) return;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        const std::span<const PixelRect> written =
            painter.paint(screen, whole, static_cast<std::uint32_t*>(surface->pixels), surface->w,
                          surface->h, surface->pitch / 4);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (written.empty()) return;
        rects.clear();
        for (const PixelRect& r : written)
            rects.push_back({r.x, r.y, r.w, r.h});
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
    }
};

SdlVideo::SdlVideo(std::unique_ptr<State> state) : s_(std::move(state)) {}
SdlVideo::~SdlVideo() = default;

std::unique_ptr<SdlVideo> SdlVideo::open(const Settings& settings, std::string& why) {
    // SIGINT is the keyboard's break request and SIGTERM ends the run through
    // our own handlers; SDL must not turn them into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's surface is written by us; SDL should send it as it is
    // rather than through an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->squarePixels = settings.squarePixels;
    state->painter = FramePainter(settings.squarePixels);

    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowSize size =
        startWindowSize(settings.scale, settings.squarePixels, usable.w, usable.h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const auto createWindow = [&](Uint32 extra) {
        SDL_Window* window =
            SDL_CreateWindow("linefigs", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                             size.h, flags | extra);
        if (window != nullptr) SDL_SetWindowMinimumSize(window, minimumWidth, minimumHeight);
        return window;
    };
    state->window = createWindow(0);
    if (state->window == nullptr) {
        why = SDL_GetError();
        return nullptr;
    }
    // Without a graphics processor no OpenGL context is made at all, so
    // Mesa's software renderer is never loaded.
    const bool tryRenderer =
        choosePresentation(presentationFacts(SDL_GetHint(SDL_HINT_RENDER_DRIVER))) ==
        Presentation::graphicsProcessor;
    if (tryRenderer) {
        state->renderer = SDL_CreateRenderer(state->window, -1,
                                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (state->renderer != nullptr && !rendersOnGraphicsProcessor(state->renderer)) {
        // A fresh window without OpenGL for the surface of our own.
        SDL_DestroyRenderer(state->renderer);
        state->renderer = nullptr;
        SDL_DestroyWindow(state->window);
        state->window = createWindow(0);
        if (state->window == nullptr) {
            why = SDL_GetError();
            return nullptr;
        }
    }
    if (state->renderer == nullptr) {
        SDL_Surface* surface = SDL_GetWindowSurface(state->window);
        if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_RGB888) {
            // No surface of its own (Wayland in SDL 2.26) or an unusual pixel
            // format: one of SDL's renderers does the work.
            const Uint32 kind =
                surface == nullptr ? SDL_RENDERER_PRESENTVSYNC : SDL_RENDERER_SOFTWARE;
            state->renderer = SDL_CreateRenderer(state->window, -1, kind);
            if (state->renderer == nullptr) {
                why = SDL_GetError();
                return nullptr;
            }
        }
    }
    if (state->renderer != nullptr) {
        state->targetsSupported = SDL_RenderTargetSupported(state->renderer) == SDL_TRUE;
    }
    SDL_ShowWindow(state->window);
    std::unique_ptr<SdlVideo> video(new SdlVideo(std::move(state)));
    video->updateRefreshPeriod();
    return video;
}

void SdlVideo::present(const Screen& screen, bool whole) {
    if (s_->renderer != nullptr) {
        s_->render(screen);
    } else {
        s_->draw(screen, whole);
    }
}

void SdlVideo::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(s_->window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(s_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlVideo::dropTextures() {
    destroy(s_->prescaled);
    destroy(s_->picture);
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
