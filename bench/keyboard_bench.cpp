// A poll must return at once: the figure cycle polls after every step and
// counts its pauses in polls.
#include <benchmark/benchmark.h>

#include "host/backend.h"
#include "screen/screen.h"
#include "support/keyboard.h"

namespace linefigs {

namespace {

void BM_KeyboardPollEmpty(benchmark::State& state) {
    Keyboard keyboard;
    for (auto _ : state) {
        KeyString key = keyboard.poll();
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_KeyboardPollEmpty);

// What one pause step costs a headless run: the backend's hook, then the poll.
void BM_HeadlessPollEmpty(benchmark::State& state) {
    const HostOptions options;
    Screen screen(40);
    Keyboard keyboard;
    const auto backend = makeHeadlessBackend(options, screen, keyboard);
    for (auto _ : state) {
        bool go = backend->beforePoll(PollPurpose::PauseStep);
        KeyString key = keyboard.poll();
        benchmark::DoNotOptimize(go);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_HeadlessPollEmpty);

}  // namespace

}  // namespace linefigs
