// The conversion every backend presents from, for a whole four-colour screen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/line_set.h"
#include "bench/pixel_counters.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

namespace {

using bench::benchLineSet;
using bench::LineSet;

// Fills the screen with the benchmark lines once, untimed, then converts that unchanged picture
// again and again into one buffer allocated beforehand, so neither drawing nor allocation is
// measured.
void BM_RenderRgbFullScreen(benchmark::State& state) {
    Screen screen(40);
    screen.setMode(1, 0);
    const LineSet& set = benchLineSet();
    for (std::size_t i = 0; i < set.lineCount(); ++i) {
        screen.lineTo(set.to(i).x, set.to(i).y, LineSet::colourOf(i));
    }
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(screen.width()) * Screen::height);
    for (auto _ : state) {
        renderRgb(screen, rgb);
        benchmark::DoNotOptimize(rgb.data());
        benchmark::ClobberMemory();
    }
    // One buffer entry is one pixel, so the rate covers the whole screen, blank pixels included.
    reportPixels(state, static_cast<std::int64_t>(rgb.size()));
}
BENCHMARK(BM_RenderRgbFullScreen);

}  // namespace

}  // namespace linefigs
