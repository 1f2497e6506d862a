// The peer: the same lines through SDL2's software renderer on an 8-bit surface.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench/line_set.h"
#include "bench/pixel_counters.h"

namespace linefigs {

namespace {

using bench::benchLineSet;
using bench::LineSet;

// Palette entries 1-3 get colours of their own, so SDL maps the draw colour
// of each line to the same index lineTo would store.
constexpr std::array<SDL_Color, 4> paletteColours{{
    {0, 0, 0, 255},
    {0, 170, 0, 255},
    {170, 0, 0, 255},
    {170, 85, 0, 255},
}};

void drawWithSdl(SDL_Renderer* renderer, const LineSet& set) {
    for (std::size_t i = 0; i < set.lineCount(); ++i) {
        // Clamped as lineTo clamps, so both draw the same number of pixels.
        const Point s = bench::clampToScreen(set.from(i));
        const Point e = bench::clampToScreen(set.to(i));
        const SDL_Color& c = paletteColours[LineSet::colourOf(i)];
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLine(renderer, s.x, s.y, e.x, e.y);
    }
    SDL_RenderFlush(renderer);
}

void BM_SdlSoftwareLine(benchmark::State& state) {
    const LineSet& set = benchLineSet();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, LineSet::width, LineSet::height, 8,
                                                          SDL_PIXELFORMAT_INDEX8);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        state.SkipWithError(SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    SDL_SetPaletteColors(surface->format->palette, paletteColours.data(), 0,
                         static_cast<int>(paletteColours.size()));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);

    drawWithSdl(renderer, set);
    // Clamped ends give SDL's line the same pixel count; the label says
    // whether its stepping also picks the same pixels.
    const std::vector<std::uint8_t> reference = bench::referencePicture(set);
    std::int64_t differing = 0;
    for (int y = 0; y < LineSet::height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < LineSet::width; ++x) {
            differing += row[x] != reference[y * LineSet::width + x];
        }
    }
    state.SetLabel(differing == 0 ? "same pixels as lineTo"
                                  : std::to_string(differing) + " pixels differ from lineTo's");

    for (auto _ : state) {
        drawWithSdl(renderer, set);
        benchmark::DoNotOptimize(surface->pixels);
        benchmark::ClobberMemory();
    }
    reportPixels(state, set.pixelCount);

    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_SdlSoftwareLine);

}  // namespace

}  // namespace linefigs
