// The number syntax over the item forms a coordinate file may hold.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "support/number_parser.h"

namespace linefigs {

namespace {

// Each timed iteration parses all sixteen texts once, so the result is an average over the mix and
// not the cost of one form.
constexpr std::array<std::string_view, 16> items{
    "123",   "-45",  "+7",     "3.25", "1.5E3",   "2.5D-1", "&HFF",   "&O17",
    " 1 2 ", "2.5#", "-32768", "12%",  "0.00012", "65535!", "\t-1\n", "x9",
};

void BM_ParseNumberMix(benchmark::State& state) {
    for (auto _ : state) {
        for (std::string_view item : items) {
            double value = parseNumber(item);
            benchmark::DoNotOptimize(value);
        }
    }
    // Counts texts, not iterations: 1000 iterations report 16000 numbers.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(items.size()));
    state.SetLabel("items = numbers");
}
BENCHMARK(BM_ParseNumberMix);

}  // namespace

}  // namespace linefigs
