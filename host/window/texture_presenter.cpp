/*
 * Shows the screen through an SDL renderer by keeping the picture in a small streaming texture and
 * letting the renderer scale it to the output. Each present first decides whether the last frame
 * can stay, then uploads the changed rectangles, and then draws in one or two scaling steps. With
 * two steps, nearest scaling by whole factors fills an intermediate texture, and linear scaling
 * fits that to the frame. The upload, the enlarged copy and the final draw share the list of
 * uploaded rectangles and a stale flag, so the upload has to come first.
 */
#include "host/window/texture_presenter.h"

#include <SDL.h>

#include <cstdint>
#include <span>

#include "host/presenting/picture_layout.h"
#include "host/window/picture_uploads.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
// Clears the caller's pointer too, so a second call does nothing and the null tests further down
// lead to a new texture.
void destroy(SDL_Texture*& texture) {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    texture = nullptr;
}

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7; the casts drop the higher
// bits, so 0x123456 gives 0x12, 0x34, 0x56.
void setDrawColour(SDL_Renderer* renderer, std::uint32_t rgb) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                           static_cast<Uint8>(rgb), SDL_ALPHA_OPAQUE);
}

class TexturePresenter final : public WindowPresenter {
  public:
    TexturePresenter(SDL_Renderer* renderer, bool squarePixels)
        : renderer_(renderer),
          squarePixels_(squarePixels),
          targetsSupported_(SDL_RenderTargetSupported(renderer) == SDL_TRUE) {}

    // Textures go first: destroying a renderer frees its textures as well, which would leave these
    // pointers dangling.
    ~TexturePresenter() override {
        dropTextures();
        SDL_DestroyRenderer(renderer_);
    }
    TexturePresenter(const TexturePresenter&) = delete;
    TexturePresenter& operator=(const TexturePresenter&) = delete;

    void present(const Screen& screen, bool whole) override {
        const std::uint32_t border = rgbOf(borderRgbi(screen));
        const bool text = screen.mode() == ScreenMode::Text;
        // A frame like the one on show is not rendered again: it stays.
        const bool fresh = whole || !shownAny_ || text != shownText_ || border != shownBorder_;
        shownAny_ = true;
        shownText_ = text;
        shownBorder_ = border;
        if (text) {
            if (fresh) showBlack();
            return;
        }
        const Upload upload = uploadPicture(screen);
        if (upload == Upload::Failed) {
            showBlack();
            return;
        }
        // The texture and the frame are both unchanged, so the window keeps what it has.
        if (upload == Upload::Nothing && !fresh) return;
        int outputW = 0;
        int outputH = 0;
        SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
        const int width = screen.width();
        const PictureLayout layout =
            layoutPicture(outputW, outputH, width, Screen::height, squarePixels_);
        const SDL_Rect frame{layout.frame.x, layout.frame.y, layout.frame.w, layout.frame.h};
        const bool exact = layout.exact(width, Screen::height);
        const bool fractionOnly = layout.prescaleX == 1 && layout.prescaleY == 1;
        SDL_Texture* target = nullptr;
        // Two steps are needed only when whole factors leave a fraction over. With factors 3 and
        // 4, a picture 320 wide and 200 high gets a 960 x 800 target, which is then fitted to the
        // frame.
        if (!exact && !fractionOnly && targetsSupported_) {
            target = prescaledTexture(width * layout.prescaleX, Screen::height * layout.prescaleY);
        }
        if (target != nullptr && SDL_SetRenderTarget(renderer_, target) == 0) {
            SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
            // A render target keeps what it holds, and whole factors make
            // every enlarged pixel depend on one picture pixel alone: only the
            // rectangles just uploaded are enlarged again. A fresh frame
            // enlarges all of it, since on Mesa's llvmpipe the target reused
            // after a resize showed a wrong picture.
            if (prescaledStale_ || fresh) {
                SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
            } else {
                for (const PixelRect& r : uploaded_) {
                    const SDL_Rect from{r.x, r.y, r.w, r.h};
                    // With factors 3 and 4, the rectangle at 10,20 of size 4 x 2 lands at 30,80
                    // with size 12 x 8.
                    const SDL_Rect to{r.x * layout.prescaleX, r.y * layout.prescaleY,
                                      r.w * layout.prescaleX, r.h * layout.prescaleY};
                    SDL_RenderCopy(renderer_, picture_, &from, &to);
                }
            }
            prescaledStale_ = false;
            // Drawing must return to the window here, or the clear below would wipe the enlarged
            // copy.
            SDL_SetRenderTarget(renderer_, nullptr);
        } else {
            // One pass does: whole factors only, or only the fraction.
            prescaledStale_ = true;
            target = picture_;
            SDL_SetTextureScaleMode(picture_, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        }
        setDrawColour(renderer_, border);
        // The whole output is drawn for every frame, since SDL does not promise that the back
        // buffer survives a present; the clear also paints the border around the frame.
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, target, nullptr, &frame);
        SDL_RenderPresent(renderer_);
    }

    // The next upload finds no picture texture, makes one and sends it whole.
    void dropTextures() override {
        destroy(prescaled_);
        destroy(picture_);
    }

  private:
    void showBlack() {
        setDrawColour(renderer_, 0);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
    }

    enum class Upload { Nothing, Changed, Failed };

    // Sends the texture what changed in the picture since the last upload.
    Upload uploadPicture(const Screen& screen) {
        const int width = screen.width();
        bool whole = false;
        if (picture_ == nullptr || pictureWidth_ != width) {
            destroy(picture_);
            picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_STREAMING, width, Screen::height);
            if (picture_ == nullptr) return Upload::Failed;
            pictureWidth_ = width;
            whole = true;
        }
        // A new texture has undefined contents, so the whole picture is asked for.
        const std::span<const PixelRect> rects = uploads_.update(screen, whole);
        uploaded_ = rects;
        const std::uint32_t* rgb = uploads_.rgb().data();
        for (const PixelRect& r : rects) {
            const SDL_Rect rect{r.x, r.y, r.w, r.h};
            // The source starts at the rectangle's first pixel in the full picture: at width 320,
            // x 8 and y 2 give offset 648. The pitch is a full picture row in bytes, 1280 here,
            // not the rectangle's own width.
            if (SDL_UpdateTexture(picture_, &rect,
                                  rgb + static_cast<std::ptrdiff_t>(r.y) * width + r.x,
                                  width * 4) != 0) {
                // What the texture holds is unknown now: it is made anew next time.
                destroy(picture_);
                prescaledStale_ = true;
                return Upload::Failed;
            }
        }
        return rects.empty() ? Upload::Nothing : Upload::Changed;
    }

    // Reuses the target while its size stays the same; null sends the caller to the single pass.
    SDL_Texture* prescaledTexture(int w, int h) {
        if (prescaled_ != nullptr && prescaledW_ == w && prescaledH_ == h) return prescaled_;
        destroy(prescaled_);
        prescaled_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (prescaled_ == nullptr) return nullptr;
        prescaledStale_ = true;
        SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
        prescaledW_ = w;
        prescaledH_ = h;
        return prescaled_;
    }

    SDL_Renderer* renderer_;
    bool squarePixels_;
    bool targetsSupported_;
    PictureUploads uploads_;
    std::span<const PixelRect> uploaded_;  // by the last upload, in picture pixels
    bool shownAny_ = false;
    bool shownText_ = false;
    std::uint32_t shownBorder_ = 0;
    SDL_Texture* picture_ = nullptr;  // width() x 200
    int pictureWidth_ = 0;
    SDL_Texture* prescaled_ = nullptr;  // enlarged by whole factors
    bool prescaledStale_ = true;        // it lacks more than the last upload
    int prescaledW_ = 0;
    int prescaledH_ = 0;
};
}  // namespace

// The presenter takes over the renderer and destroys it at its end, so the window must outlive the
// presenter.
std::unique_ptr<WindowPresenter> makeTexturePresenter(SDL_Renderer* renderer, bool squarePixels) {
    return std::make_unique<TexturePresenter>(renderer, squarePixels);
}

}  // namespace linefigs
