// Whole figures on the bundled coordinate file, and loading that file.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/coordinate_loading.h"
#include "app/figure_drawing.h"
#include "bench/bundled_data.h"
#include "screen/screen.h"
#include "support/file_table.h"

namespace linefigs {

namespace {

using bench::haveBundledData;
using bench::loadBundled;

using bench::shownOffsets;

// Times a draw pass and an erase pass without the pauses and key polls of a real run. Loading and
// the mode switch stay outside the timed loop.
void BM_WholeFigure(benchmark::State& state, FigureKind kind) {
    if (!haveBundledData()) {
        state.SkipWithError("data/str4.DAT is missing");
        // Returns before the timed loop, which must not run after SkipWithError.
        return;
    }
    const CoordinateSet coordinates = loadBundled();
    Screen screen(40);
    screen.setMode(1, 0);
    for (auto _ : state) {
        for (int I = 0; I <= 360; ++I)
            drawStep(screen, coordinates, kind, shownOffsets, I, false);
        // Same offsets as the draw pass, so the pixels it set go back to colour 0 before the next
        // iteration.
        for (int I = 0; I <= 360; ++I)
            drawStep(screen, coordinates, kind, shownOffsets, I, true);
        // Keeps the compiler from dropping the drawing because nothing reads the pixels.
        benchmark::DoNotOptimize(screen.pixels());
        benchmark::ClobberMemory();
    }
    // One iteration is one figure: 361 drawing steps and 361 erasing steps.
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = figures (722 steps)");
}
BENCHMARK_CAPTURE(BM_WholeFigure, Line, FigureKind::Line)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WholeFigure, Angle, FigureKind::Angle)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WholeFigure, TriAng, FigureKind::TriAng)->Unit(benchmark::kMicrosecond);

void BM_LoadCoordinates(benchmark::State& state) {
    if (!haveBundledData()) {
        state.SkipWithError("data/str4.DAT is missing");
        return;
    }
    const auto fileSize = bench::bundledDataSize();
    // Set once outside the loop, so the directory change is not timed.
    bench::InDataDirectory here;
    for (auto _ : state) {
        // A new table for each iteration, so no file state carries over from the last load.
        FileTable files;
        CoordinateSet coordinates = loadCoordinates(files);
        benchmark::DoNotOptimize(coordinates);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fileSize));
}
BENCHMARK(BM_LoadCoordinates)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace linefigs
