// What a present costs the window and the screensaver when they paint on the
// processor: a real TriAng figure, its steps painted into a full-screen frame
// two at a time (as the screensaver presents them) or one at a time (the
// window), only where they changed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <vector>

#include "app/figure_drawing.h"
#include "bench/bundled_data.h"
#include "host/window/frame_painter.h"
#include "screen/screen.h"

namespace linefigs {

namespace {

void BM_PresentSteps(benchmark::State& state) {
    if (!bench::haveBundledData()) {
        state.SkipWithError("data/str4.DAT is missing");
        return;
    }
    const int frameW = static_cast<int>(state.range(0));
    const int frameH = static_cast<int>(state.range(1));
    const int stepsPerPresent = static_cast<int>(state.range(2));
    const CoordinateSet coordinates = bench::loadBundled();
    Screen screen(40);
    screen.setMode(1, 0);
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(frameW) * frameH);
    FramePainter painter(false);
    painter.paint(screen, true, frame.data(), frameW, frameH, frameW);
    long long presents = 0;
    long long sent = 0;
    for (auto _ : state) {
        for (int erase = 0; erase < 2; ++erase) {
            for (int I = 0; I <= 360; I += stepsPerPresent) {
                for (int k = I; k < I + stepsPerPresent && k <= 360; ++k)
                    drawStep(screen, coordinates, FigureKind::TriAng, bench::shownOffsets, k,
                             erase == 1);
                for (const PixelRect& r :
                     painter.paint(screen, false, frame.data(), frameW, frameH, frameW))
                    sent += static_cast<long long>(r.w) * r.h;
                ++presents;
            }
        }
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(presents);
    state.counters["pixels_sent"] =
        benchmark::Counter(static_cast<double>(sent) / static_cast<double>(presents));
    state.SetLabel("items = presents (drawing and erasing steps included)");
}
BENCHMARK(BM_PresentSteps)
    ->Args({1920, 1080, 2})
    ->Args({960, 720, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace linefigs
