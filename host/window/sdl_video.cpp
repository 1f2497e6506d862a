#include "host/window/sdl_video.h"

#include <SDL.h>

#include <cstring>
#include <span>
#include <vector>

#include "host/window/picture_layout.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace {
constexpr int defaultRefreshRate = 60;
constexpr int minimumWidth = 160;
constexpr int minimumHeight = 100;

void destroy(SDL_Texture*& texture) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    texture = nullptr;
}

void setDrawColour(SDL_Renderer* renderer, std::uint32_t rgb) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                           static_cast<Uint8>(rgb), SDL_ALPHA_OPAQUE);
}
}  // namespace

struct SdlVideo::State {
    bool squarePixels = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool targetsSupported = false;
    // The screen's pixels, width() x 200, as they come from the screen.
    SDL_Texture* picture = nullptr;
    int pictureWidth = 0;
    // The picture enlarged by whole factors, for the final linear pass.
    SDL_Texture* prescaled = nullptr;
    int prescaledW = 0;
    int prescaledH = 0;
    std::vector<std::uint32_t> rgb;  // when the texture's rows are padded
    std::chrono::nanoseconds refreshPeriod{std::chrono::seconds(1) / defaultRefreshRate};

    ~State() {
        destroy(prescaled);
        destroy(picture);
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }

    bool uploadPicture(const Screen& screen) {
        const int width = screen.width();
        if (picture == nullptr || pictureWidth != width) {
            destroy(picture);
            picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                        SDL_TEXTUREACCESS_STREAMING, width, Screen::height);
            if (picture == nullptr) return false;
            pictureWidth = width;
        }
        const std::size_t count = static_cast<std::size_t>(width) * Screen::height;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(picture, nullptr, &pixels, &pitch) != 0) return false;
        if (pitch == width * 4) {
            renderRgb(screen, std::span(static_cast<std::uint32_t*>(pixels), count));
        } else {
            rgb.resize(count);
            renderRgb(screen, rgb);
            for (int y = 0; y < Screen::height; ++y) {
                std::memcpy(static_cast<char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                            rgb.data() + static_cast<std::size_t>(y) * width,
                            static_cast<std::size_t>(width) * 4);
            }
        }
        SDL_UnlockTexture(picture);
        return true;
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

    void drawPicture(const Screen& screen) {
        int outputW = 0;
        int outputH = 0;
        SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
        const int width = screen.width();
        const PictureLayout layout =
            layoutPicture(outputW, outputH, width, Screen::height, squarePixels);
        const SDL_Rect frame{layout.frame.x, layout.frame.y, layout.frame.w, layout.frame.h};
        const bool exact = layout.exact(width, Screen::height);
        const bool whole = layout.prescaleX == 1 && layout.prescaleY == 1;
        if (exact || whole || !targetsSupported) {
            // One pass does: whole factors only, or only the fraction.
            SDL_SetTextureScaleMode(picture, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            SDL_RenderCopy(renderer, picture, nullptr, &frame);
            return;
        }
        SDL_Texture* target =
            prescaledTexture(width * layout.prescaleX, Screen::height * layout.prescaleY);
        if (target == nullptr || SDL_SetRenderTarget(renderer, target) != 0) {
            SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
            SDL_RenderCopy(renderer, picture, nullptr, &frame);
            return;
        }
        SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        // Switching the target back resets nothing drawn, but the border must
        // be cleared on the window itself.
        setDrawColour(renderer, rgbOf(borderRgbi(screen)));
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, target, nullptr, &frame);
    }
};

SdlVideo::SdlVideo(std::unique_ptr<State> state) : s_(std::move(state)) {}
SdlVideo::~SdlVideo() = default;

std::unique_ptr<SdlVideo> SdlVideo::open(const Settings& settings, std::string& why) {
    // SIGINT is the keyboard's break request and SIGTERM ends the run through
    // our own handlers; SDL must not turn them into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->squarePixels = settings.squarePixels;

    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowSize size =
        startWindowSize(settings.scale, settings.squarePixels, usable.w, usable.h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    state->window = SDL_CreateWindow("linefigs", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     size.w, size.h, flags);
    if (state->window == nullptr) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(state->window, minimumWidth, minimumHeight);
    state->renderer =
        SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (state->renderer == nullptr) {
        state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (state->renderer == nullptr) {
        why = SDL_GetError();
        return nullptr;
    }
    state->targetsSupported = SDL_RenderTargetSupported(state->renderer) == SDL_TRUE;
    std::unique_ptr<SdlVideo> video(new SdlVideo(std::move(state)));
    video->updateRefreshPeriod();
    return video;
}

void SdlVideo::present(const Screen& screen) {
    State& s = *s_;
    if (screen.mode() == ScreenMode::Text || !s.uploadPicture(screen)) {
        setDrawColour(s.renderer, 0);
        SDL_RenderClear(s.renderer);
    } else {
        setDrawColour(s.renderer, rgbOf(borderRgbi(screen)));
        SDL_RenderClear(s.renderer);
        s.drawPicture(screen);
    }
    SDL_RenderPresent(s.renderer);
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
