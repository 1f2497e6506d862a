#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace linefigs {

// Pixels per second (items_per_second) and the time one pixel costs (per_pixel).
inline void reportPixels(benchmark::State& state, std::int64_t pixelsPerIteration) {
    const double pixels =
        static_cast<double>(state.iterations()) * static_cast<double>(pixelsPerIteration);
    state.SetItemsProcessed(static_cast<std::int64_t>(pixels));
    state.counters["per_pixel"] =
        benchmark::Counter(pixels, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace linefigs
