// lineTo against the cost of only storing the same pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

#include "bench/line_set.h"
#include "bench/pixel_counters.h"
#include "screen/screen.h"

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

// Bounds are taken into locals first: a byte store may alias anything, so
// otherwise the compiler would reload them from the vectors after every store.
void drawWithStores(std::uint8_t* pixels, const bench::PixelOffsets& plan) {
    const std::uint16_t* offset = plan.offsets.data();
    const std::uint32_t* lineStart = plan.lineStarts.data();
    const std::size_t lineCount = plan.lineStarts.size() - 1;
    for (std::size_t i = 0; i < lineCount; ++i) {
        const std::uint8_t colour = LineSet::colourOf(i);
        const std::uint16_t* const end = plan.offsets.data() + lineStart[i + 1];
        for (; offset != end; ++offset)
            pixels[*offset] = colour;
    }
}

void BM_LineTo(benchmark::State& state) {
    const LineSet& set = benchLineSet();
    Screen screen = fourColourScreen();
    screen.plot(set.points[0].x, set.points[0].y, 0);

    // The limit below is only a fair yardstick if it sets exactly these pixels.
    drawWithLineTo(screen, set);
    std::array<std::uint8_t, LineSet::width * LineSet::height> reference{};
    drawWithStores(reference.data(), bench::pixelOffsetsOf(set));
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
        drawWithStores(pixels.data(), plan);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    reportPixels(state, set.pixelCount);
}
BENCHMARK(BM_PlainStoreLimit);

}  // namespace
