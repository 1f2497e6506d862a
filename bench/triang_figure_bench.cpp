// One whole TriAng figure as a headless run draws it, against plain stores of
// the same pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "app/figure_cycle.h"
#include "app/figure_drawing.h"
#include "app/figure_program.h"
#include "bench/bundled_data.h"
#include "bench/line_set.h"
#include "host/backend.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {

using bench::LineSet;
using bench::PixelOffsets;

// The pixels of the figure's calls in order: at each step a plot of the first
// point, then the lines to the second and third points and back to the first,
// in colours 3, 1, 2, 3, and the same calls in colour 0 to erase.
PixelOffsets triAngPlan(const CoordinateSet& c, const FigureOffsets& r) {
    PixelOffsets plan;
    const auto onScreen = [](Point p) {
        return p.x >= 0 && p.x < LineSet::width && p.y >= 0 && p.y < LineSet::height;
    };
    for (const bool erase : {false, true}) {
        for (int I = 0; I <= 360; ++I) {
            const auto i = static_cast<float>(I);
            const Point p0{c.XB[wrapIndex(i + r.R1)], c.YB[wrapIndex(i + r.R2)]};
            const Point p1{c.XB[halfIndex(i + r.R3)], c.YA[wrapIndex(i + r.R4)]};
            const Point p2{c.XA[wrapIndex(i + r.R5)], c.YA[halfIndex(i + r.R6)]};
            const auto colour = [erase](int value) {
                return static_cast<std::uint8_t>(erase ? 0 : value);
            };
            if (onScreen(p0)) plan.addLine(p0, p0, colour(3));
            plan.addLine(bench::clampToScreen(p0), bench::clampToScreen(p1), colour(1));
            plan.addLine(bench::clampToScreen(p1), bench::clampToScreen(p2), colour(2));
            plan.addLine(bench::clampToScreen(p2), bench::clampToScreen(p0), colour(3));
        }
    }
    return plan;
}

// The picture the plan's draw pass leaves, which must be the program's.
std::vector<std::uint8_t> drawPassPicture(const PixelOffsets& plan) {
    PixelOffsets drawPass;
    drawPass.offsets = plan.offsets;
    const auto lines = static_cast<std::ptrdiff_t>(plan.lineCount() / 2);
    drawPass.lineStarts.assign(plan.lineStarts.begin(), plan.lineStarts.begin() + lines + 1);
    drawPass.colours.assign(plan.colours.begin(), plan.colours.begin() + lines);
    std::vector<std::uint8_t> picture(LineSet::width * LineSet::height);
    bench::storePixels(picture.data(), drawPass);
    return picture;
}

void reportFigurePixels(benchmark::State& state, std::int64_t pixels) {
    state.SetItemsProcessed(state.iterations());
    state.counters["pixels"] = static_cast<double>(pixels);
    state.SetLabel("items = figures");
}

// The program's own figure: draw pass, held pause, erase pass and closing
// pause, 1522 polls through the headless backend, which paces nothing.
void BM_TriAngFigure(benchmark::State& state) {
    if (!bench::haveBundledData()) {
        state.SkipWithError("data/str4.DAT is missing");
        return;
    }
    HostOptions options;
    // A budget no run reaches, so the backend never stops the figure.
    options.polls = std::numeric_limits<std::uint64_t>::max();
    Screen screen(40);
    Keyboard keyboard;
    const auto backend = makeHeadlessBackend(options, screen, keyboard);
    FigureProgram program(*backend, screen, keyboard);
    program.coordinates = bench::loadBundled();
    program.offsets = bench::shownOffsets;
    screen.setMode(1, 0);

    // The plain stores below are a fair yardstick only for the same pixels.
    const PixelOffsets plan = triAngPlan(program.coordinates, program.offsets);
    if (runPhase(program, FigureKind::TriAng, Phase::DrawPass) != Outcome::Completed ||
        !std::equal(screen.pixels(), screen.pixels() + LineSet::width * LineSet::height,
                    drawPassPicture(plan).begin())) {
        state.SkipWithError("the figure's draw pass sets other pixels than the plan");
        return;
    }
    runPhase(program, FigureKind::TriAng, Phase::ErasePass);

    for (auto _ : state) {
        if (runFigure(program, FigureKind::TriAng) != Outcome::Completed) {
            state.SkipWithError("the figure did not complete");
            return;
        }
        benchmark::DoNotOptimize(screen.pixels());
        benchmark::ClobberMemory();
    }
    reportFigurePixels(state, static_cast<std::int64_t>(plan.offsets.size()));
}
BENCHMARK(BM_TriAngFigure)->Unit(benchmark::kMicrosecond);

// The same figure's pixels, each one plain byte store, positions worked out
// beforehand; no pause, as a pause stores nothing.
void BM_TriAngFigurePlainStores(benchmark::State& state) {
    if (!bench::haveBundledData()) {
        state.SkipWithError("data/str4.DAT is missing");
        return;
    }
    const PixelOffsets plan = triAngPlan(bench::loadBundled(), bench::shownOffsets);
    std::array<std::uint8_t, LineSet::width * LineSet::height> pixels{};
    for (auto _ : state) {
        bench::storePixels(pixels.data(), plan);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    reportFigurePixels(state, static_cast<std::int64_t>(plan.offsets.size()));
}
BENCHMARK(BM_TriAngFigurePlainStores)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace linefigs
