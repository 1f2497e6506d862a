#include "host/window/texture_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "screen/screen.h"
#include "tests/common/triangle_steps.h"

namespace linefigs {

namespace {

// A renderer of SDL's own drawing into a surface of memory: the presenter at
// work without a display.
class Target {
  public:
    Target(int w, int h, bool squarePixels)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)) {
        if (surface_ == nullptr) return;
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
        if (renderer != nullptr) presenter_ = makeTexturePresenter(renderer, squarePixels);
    }
    ~Target() {
        presenter_.reset();
        SDL_FreeSurface(surface_);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    bool ready() const { return presenter_ != nullptr; }
    void present(const Screen& screen, bool whole) { presenter_->present(screen, whole); }
    std::vector<std::uint32_t> pixels() const {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(surface_->w) * surface_->h);
        for (int y = 0; y < surface_->h; ++y) {
            std::memcpy(out.data() + static_cast<std::size_t>(y) * surface_->w,
                        static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch,
                        static_cast<std::size_t>(surface_->w) * 4);
        }
        return out;
    }
    void fill(std::uint32_t colour) { SDL_FillRect(surface_, nullptr, colour); }

  private:
    SDL_Surface* surface_;
    std::unique_ptr<WindowPresenter> presenter_;
};

// Drawing steps sent and enlarged only where they changed show exactly what a
// presenter showing the same screen for the first time shows, with and without
// the enlarging pass and the last fraction, in both widths.
TEST(TexturePresenter, StepByStepEqualsAFreshPresent) {
    struct Case {
        int w, h;
        bool square;
        std::int16_t mode;
    };
    const Case cases[] = {{960, 720, false, 1},
                          {1000, 750, false, 1},
                          {640, 400, true, 1},
                          {960, 720, false, 2},
                          {321, 241, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " square " << c.square << " mode " << c.mode);
        Screen screen;
        screen.setMode(c.mode, 0);
        if (c.mode == 1) screen.setColours(17, 1);
        Target shown(c.w, c.h, c.square);
        ASSERT_TRUE(shown.ready()) << SDL_GetError();
        shown.present(screen, true);
        for (int step = 1; step <= 12; ++step) {
            triangle(screen, step, false);
            if (step > 2) triangle(screen, step - 2, true);
            shown.present(screen, false);
            Target fresh(c.w, c.h, c.square);
            fresh.present(screen, true);
            ASSERT_EQ(shown.pixels(), fresh.pixels()) << "after step " << step;
        }
    }
}

// A present with nothing new renders nothing, and the frame on show stays;
// a change, or a present of the whole, renders again.
TEST(TexturePresenter, NothingNewRendersNothing) {
    Screen screen;
    screen.setMode(1, 0);
    triangle(screen, 5, false);
    Target shown(960, 720, false);
    ASSERT_TRUE(shown.ready()) << SDL_GetError();
    shown.present(screen, true);
    const std::vector<std::uint32_t> frame = shown.pixels();
    constexpr std::uint32_t marker = 0x123456;
    shown.fill(marker);
    shown.present(screen, false);
    screen.plot(10, 10, static_cast<std::int16_t>(screen.pixel(10, 10)));  // the same colour again
    shown.present(screen, false);
    EXPECT_EQ(shown.pixels(), std::vector<std::uint32_t>(frame.size(), marker));
    shown.present(screen, true);
    EXPECT_EQ(shown.pixels(), frame);
    shown.fill(marker);
    screen.plot(10, 10, static_cast<std::int16_t>(3 - screen.pixel(10, 10)));
    shown.present(screen, false);
    EXPECT_NE(shown.pixels()[0], marker);
}

}  // namespace

}  // namespace linefigs
