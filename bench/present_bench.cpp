// What a present costs the window and the screensaver when they paint on the
// processor: a real TriAng figure, its steps painted into a full-screen frame
// two at a time (as the screensaver presents them) or one at a time (the
// window), only where they changed; and what the screensaver on X works out
// instead, the blocks the X server fills. A present comes a frame or two
// after the last, with other programs run in between, so each is also timed
// after the caches have been filled with something else.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "app/figure_drawing.h"
#include "bench/bundled_data.h"
#include "host/presenting/block_fills.h"
#include "host/window/frame_painter.h"
#include "screen/screen.h"

namespace linefigs {

namespace {

// More than the caches of the processor hold.
constexpr std::size_t evictionBytes = std::size_t{48} << 20;

// One pass of a TriAng figure drawn and erased, `stepsPerPresent` steps a
// present; before each present the caches are filled with something else
// when `eviction` is not empty; `counted` runs after each present, untimed.
// Returns the time `present` took in all.
template <typename Present, typename Counted>
std::chrono::steady_clock::duration presentFigure(Screen& screen, const CoordinateSet& coordinates,
                                                  int stepsPerPresent,
                                                  std::vector<std::uint8_t>& eviction,
                                                  Present present, Counted counted) {
    using Clock = std::chrono::steady_clock;
    Clock::duration timed{};
    for (int erase = 0; erase < 2; ++erase) {
        for (int I = 0; I <= 360; I += stepsPerPresent) {
            for (int k = I; k < I + stepsPerPresent && k <= 360; ++k)
                drawStep(screen, coordinates, FigureKind::TriAng, bench::shownOffsets, k,
                         erase == 1);
            for (std::size_t i = 0; i < eviction.size(); i += 64)
                eviction[i] = static_cast<std::uint8_t>(eviction[i] + 1);
            const auto start = Clock::now();
            present();
            timed += Clock::now() - start;
            counted();
        }
    }
    return timed;
}

void BM_PresentSteps(benchmark::State& state) {
    if (!bench::haveBundledData()) {
        state.SkipWithError("data/str4.DAT is missing");
        return;
    }
    const int frameW = static_cast<int>(state.range(0));
    const int frameH = static_cast<int>(state.range(1));
    const int stepsPerPresent = static_cast<int>(state.range(2));
    const bool cold = state.range(3) != 0;
    const CoordinateSet coordinates = bench::loadBundled();
    Screen screen(40);
    screen.setMode(1, 0);
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(frameW) * frameH);
    std::vector<std::uint8_t> eviction(cold ? evictionBytes : 0);
    FramePainter painter(false);
    painter.paint(screen, true, frame.data(), frameW, frameH, frameW);
    long long presents = 0;
    long long sent = 0;
    for (auto _ : state) {
        const auto painting = presentFigure(
            screen, coordinates, stepsPerPresent, eviction,
            [&] {
                for (const PixelRect& r :
                     painter.paint(screen, false, frame.data(), frameW, frameH, frameW))
                    sent += static_cast<long long>(r.w) * r.h;
            },
            [&] { ++presents; });
        benchmark::DoNotOptimize(frame.data());
        benchmark::DoNotOptimize(eviction.data());
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(painting).count());
    }
    state.SetItemsProcessed(presents);
    state.counters["pixels_sent"] =
        benchmark::Counter(static_cast<double>(sent) / static_cast<double>(presents));
    state.SetLabel("items = presents (drawing and erasing steps, and eviction, not timed)");
}
BENCHMARK(BM_PresentSteps)
    ->ArgNames({"w", "h", "steps", "cold"})
    ->ArgsProduct({{1920}, {1080}, {2}, {0, 1}})
    ->ArgsProduct({{960}, {720}, {1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The screensaver on X: the same steps as BM_PresentSteps worked out as
// blocks for the X server to fill, which paints nothing; what it sends is
// counted as rectangles and the frame pixels they cover.
void BM_PresentStepsAsBlocks(benchmark::State& state) {
    if (!bench::haveBundledData()) {
        state.SkipWithError("data/str4.DAT is missing");
        return;
    }
    const int frameW = static_cast<int>(state.range(0));
    const int frameH = static_cast<int>(state.range(1));
    const int stepsPerPresent = static_cast<int>(state.range(2));
    const bool cold = state.range(3) != 0;
    const CoordinateSet coordinates = bench::loadBundled();
    Screen screen(40);
    screen.setMode(1, 0);
    std::vector<std::uint8_t> eviction(cold ? evictionBytes : 0);
    BlockFills blocks(false);
    blocks.update(screen, true, frameW, frameH);
    long long presents = 0;
    long long rects = 0;
    long long covered = 0;
    for (auto _ : state) {
        const auto working = presentFigure(
            screen, coordinates, stepsPerPresent, eviction,
            [&] { blocks.update(screen, false, frameW, frameH); },
            [&] {
                for (int colour = 0; colour < 4; ++colour) {
                    for (const PixelRect& r : blocks.fills(colour)) {
                        ++rects;
                        covered += static_cast<long long>(r.w) * r.h;
                    }
                }
                ++presents;
            });
        benchmark::DoNotOptimize(eviction.data());
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(working).count());
    }
    state.SetItemsProcessed(presents);
    const auto perPresent = [&](long long n) {
        return benchmark::Counter(static_cast<double>(n) / static_cast<double>(presents));
    };
    state.counters["rects_sent"] = perPresent(rects);
    state.counters["pixels_filled"] = perPresent(covered);
    state.SetLabel("items = presents (drawing and erasing steps, and eviction, not timed)");
}
BENCHMARK(BM_PresentStepsAsBlocks)
    ->ArgNames({"w", "h", "steps", "cold"})
    ->ArgsProduct({{1920}, {1080}, {2}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A new figure's colours change every pixel: the whole frame is painted
// again, border and picture, as the screensaver does at each figure.
void BM_PresentNewFigure(benchmark::State& state) {
    const int frameW = static_cast<int>(state.range(0));
    const int frameH = static_cast<int>(state.range(1));
    Screen screen(40);
    screen.setMode(1, 0);
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(frameW) * frameH);
    FramePainter painter(false);
    std::int16_t background = 0;
    for (auto _ : state) {
        background = static_cast<std::int16_t>((background + 1) % 16);
        screen.setColours(background, background % 2);
        benchmark::DoNotOptimize(
            painter.paint(screen, false, frame.data(), frameW, frameH, frameW).data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PresentNewFigure)
    ->ArgNames({"w", "h"})
    ->Args({1920, 1080})
    ->Args({960, 720})
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace linefigs
