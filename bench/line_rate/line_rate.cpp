// Pixels per second of lineTo on the line benchmarks' path, without Google
// Benchmark, so that the same program builds for the browser (make web) and
// natively, and the two can be set side by side (scripts/measure-web).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/line_set.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
using Clock = std::chrono::steady_clock;

void drawPath(Screen& screen, const bench::LineSet& set) {
    for (std::size_t i = 0; i < set.lineCount(); ++i) {
        const Point e = set.to(i);
        screen.lineTo(e.x, e.y, bench::LineSet::colourOf(i));
    }
}

// Whole paths drawn in about `seconds`; returns pixels per second.
double rate(Screen& screen, const bench::LineSet& set, double seconds) {
    const auto start = Clock::now();
    std::int64_t paths = 0;
    std::chrono::duration<double> spent{};
    do {
        for (int i = 0; i < 16; ++i)
            drawPath(screen, set);
        paths += 16;
        spent = Clock::now() - start;
    } while (spent.count() < seconds);
    return static_cast<double>(paths * set.pixelCount) / spent.count();
}
}  // namespace

}  // namespace linefigs

int main() {
    using namespace linefigs;
    const bench::LineSet& set = bench::benchLineSet();
    // A static screen: 128 KB would crowd the browser build's stack.
    static Screen screen(40);
    screen.setMode(1, 0);
    screen.plot(set.points[0].x, set.points[0].y, 0);
    drawPath(screen, set);
    const std::vector<std::uint8_t> reference = bench::referencePicture(set);
    if (!std::equal(reference.begin(), reference.end(), screen.pixels())) {
        std::printf("line_rate: lineTo sets other pixels than the stepping rule's closed form\n");
        return 1;
    }
    rate(screen, set, 0.2);  // warm-up: caches, and the browser's optimising compiler
    constexpr int runs = 5;
    std::vector<double> rates;
    rates.reserve(runs);
    for (int run = 0; run < runs; ++run)
        rates.push_back(rate(screen, set, 0.3));
    std::sort(rates.begin(), rates.end());
    const double median = rates[rates.size() / 2];
    std::printf(
        "line_rate: %.0f M pixels/s (%.2f ns per pixel), median of %zu runs over %lld pixels\n",
        median / 1e6, 1e9 / median, rates.size(), static_cast<long long>(set.pixelCount));
    return 0;
}
