// lineTo against the cost of only storing the same pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "bench/line_set.h"
#include "bench/pixel_counters.h"
#include "screen/screen.h"

namespace linefigs {

namespace {

using bench::benchLineSet;
using bench::LineSet;

Screen fourColourScreen() {
    Screen screen(40);
    screen.setMode(1, 0);
    return screen;
}

void drawWithLineTo(Screen& screen, const LineSet& set) {
    for (std::size_t i = 0; i < set.lineCount(); ++i) {
        const Point e = set.to(i);
        screen.lineTo(e.x, e.y, LineSet::colourOf(i));
    }
}

void BM_LineTo(benchmark::State& state) {
    const LineSet& set = benchLineSet();
    Screen screen = fourColourScreen();
    screen.plot(set.points[0].x, set.points[0].y, 0);

    // The limit below is only a fair yardstick if it sets exactly these pixels.
    drawWithLineTo(screen, set);
    const std::vector<std::uint8_t> reference = bench::referencePicture(set);
    if (!std::equal(reference.begin(), reference.end(), screen.pixels())) {
        state.SkipWithError("lineTo sets other pixels than the stepping rule's closed form");
        return;
    }

    for (auto _ : state) {
        drawWithLineTo(screen, set);
        benchmark::DoNotOptimize(screen.pixels());
        benchmark::ClobberMemory();
    }
    reportPixels(state, set.pixelCount);
}
BENCHMARK(BM_LineTo);

// The limit: one plain byte store per pixel, positions worked out beforehand.
void BM_PlainStoreLimit(benchmark::State& state) {
    const LineSet& set = benchLineSet();
    const bench::PixelOffsets plan = bench::pixelOffsetsOf(set);
    std::array<std::uint8_t, LineSet::width * LineSet::height> pixels{};
    for (auto _ : state) {
        bench::storePixels(pixels.data(), plan);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    reportPixels(state, set.pixelCount);
}
BENCHMARK(BM_PlainStoreLimit);

// The floor of the store path alone: as many single-byte stores, one after
// another along the rows, with no position to load or work out. Volatile keeps
// each of them one byte store, as a line's stores are.
void BM_SequentialStoreFloor(benchmark::State& state) {
    const LineSet& set = benchLineSet();
    std::array<std::uint8_t, LineSet::width * LineSet::height> pixels{};
    volatile std::uint8_t* const out = pixels.data();
    const auto size = static_cast<std::int64_t>(pixels.size());
    for (auto _ : state) {
        std::int64_t left = set.pixelCount;
        for (std::uint8_t colour = 1; left > 0; colour = colour == 3 ? 1 : colour + 1) {
            const std::int64_t run = left < size ? left : size;
            for (std::int64_t k = 0; k < run; ++k)
                out[k] = colour;
            left -= run;
        }
        benchmark::ClobberMemory();
    }
    reportPixels(state, set.pixelCount);
}
BENCHMARK(BM_SequentialStoreFloor);

}  // namespace

}  // namespace linefigs
