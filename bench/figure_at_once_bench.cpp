// Opening a plain run at a far figure: the whole program from start-up
// (loading the bundled file included) to the end of that figure's draw pass,
// with the figures before it passed by moving the random source on, against
// drawing them all unseen, as a run without the jump would.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "app/platform.h"
#include "app/program.h"
#include "bench/bundled_data.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {

// Chooses the kind at the menu's first poll and stops once `figure`'s draw
// pass is on the screen; counts figures as they begin.
class ToFigure final : public Platform {
  public:
    ToFigure(Keyboard& keyboard, char digit, std::uint64_t figure)
        : keyboard_(keyboard), digit_(digit), figure_(figure) {}

    TimeOfDay timeOfDay() override { return {12, 0, 37, 0}; }
    bool beforePoll(PollPurpose purpose) override {
        if (polls_++ == 0) keyboard_.push({static_cast<std::uint8_t>(digit_), 0});
        if (begun_ == figure_ && purpose == PollPurpose::DrawingStep && ++steps_ == 361)
            return false;
        return true;
    }
    void figureBegins(FigureKind /*kind*/, std::uint32_t /*randomState*/) override { ++begun_; }

  private:
    Keyboard& keyboard_;
    char digit_;
    std::uint64_t figure_;
    std::uint64_t polls_ = 0;
    std::uint64_t begun_ = 0;
    int steps_ = 0;
};

// state.range(0): the figure; state.range(1): 1 when the figures before it are
// passed at once, 0 when they are drawn.
void BM_OpenFigure(benchmark::State& state) {
    if (!bench::haveBundledData()) {
        state.SkipWithError("data/str4.DAT is missing");
        return;
    }
    const auto figure = static_cast<std::uint64_t>(state.range(0));
    const bool atOnce = state.range(1) != 0;
    bench::InDataDirectory here;
    for (auto _ : state) {
        Screen screen(80);
        Keyboard keyboard;
        ToFigure platform(keyboard, '3', atOnce ? 1 : figure);
        const ProgramEnd end = runProgram(platform, screen, keyboard, {}, atOnce ? figure - 1 : 0);
        if (end.kind != EndKind::Stopped) state.SkipWithError("the run ended before the figure");
        benchmark::DoNotOptimize(screen.pixels());
    }
    state.SetLabel(atOnce ? "figures before it passed at once" : "figures before it drawn unseen");
}
BENCHMARK(BM_OpenFigure)
    ->ArgNames({"figure", "at_once"})
    ->Args({1, 1})
    ->Args({1'000'000, 1})
    ->Args({1'000'000'000, 1})
    ->Args({1'000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace linefigs
