// Whole figures on the bundled coordinate file, and loading that file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/coordinate_loading.h"
#include "app/figure_drawing.h"
#include "screen/screen.h"
#include "support/file_table.h"

namespace {

const std::filesystem::path dataDirectory = std::filesystem::path(LINEFIGS_SOURCE_DIR) / "data";

// The program opens the coordinate file by name in the current directory.
class InDataDirectory {
  public:
    InDataDirectory() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dataDirectory);
    }
    ~InDataDirectory() { std::filesystem::current_path(previous_); }
    InDataDirectory(const InDataDirectory&) = delete;
    InDataDirectory& operator=(const InDataDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

bool haveBundledData() {
    return std::filesystem::exists(dataDirectory / coordinateFileName);
}

CoordinateSet loadBundled() {
    InDataDirectory here;
    FileTable files;
    return loadCoordinates(files);
}

// The first offsets start second 37 draws: a figure the program really shows.
constexpr FigureOffsets offsets{358, 78, 320, 19, 159, 113};

void BM_WholeFigure(benchmark::State& state, FigureKind kind) {
    if (!haveBundledData()) {
        state.SkipWithError("data/str4.DAT is missing");
        return;
    }
    const CoordinateSet coordinates = loadBundled();
    Screen screen(40);
    screen.setMode(1, 0);
    for (auto _ : state) {
        for (int I = 0; I <= 360; ++I)
            drawStep(screen, coordinates, kind, offsets, I, false);
        for (int I = 0; I <= 360; ++I)
            drawStep(screen, coordinates, kind, offsets, I, true);
        benchmark::DoNotOptimize(screen.pixels());
        benchmark::ClobberMemory();
    }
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
    const auto fileSize = std::filesystem::file_size(dataDirectory / coordinateFileName);
    InDataDirectory here;
    for (auto _ : state) {
        FileTable files;
        CoordinateSet coordinates = loadCoordinates(files);
        benchmark::DoNotOptimize(coordinates);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fileSize));
}
BENCHMARK(BM_LoadCoordinates)->Unit(benchmark::kMicrosecond);

}  // namespace
