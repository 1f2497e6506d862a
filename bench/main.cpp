// Runs the benchmarks, then reads the line ratios off the same run: lineTo
// against SDL2's software line, the plain-store limit and the store floor,
// and a whole TriAng figure against plain stores of its pixels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

namespace linefigs {

namespace {

// Prints the usual console table and keeps two figures from the results as they arrive:
// nanoseconds per pixel and, for the figure benchmarks, microseconds per iteration, both keyed by
// benchmark name. Once the runs are over, the ratios are worked out from those maps, so a
// benchmark that was filtered out or failed just drops its line. main installs this reporter only
// for console output; another format goes to the library's own reporter.
class LineRatioReporter : public benchmark::ConsoleReporter {
  public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A run that skipped with an error has no usable timing, so it must not reach the
            // maps.
            if (run.error_occurred) continue;
            // With repetitions the median, which comes after the single runs, wins.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const std::string& name = run.run_name.function_name;
            const auto perPixel = run.counters.find("per_pixel");
            // The counter holds seconds per pixel, so 0.5e-9 is stored as 0.5 ns. A later run of
            // the same name overwrites the earlier one.
            if (perPixel != run.counters.end()) nsPerPixel_[name] = perPixel->second.value * 1e9;
            // The prefix matches the figure and its plain-store counterpart; the full name keeps
            // their entries apart.
            if (name.starts_with("BM_TriAngFigure")) {
                // The time per iteration comes in the run's own unit.
                microseconds_[name] = run.GetAdjustedCPUTime() /
                                      benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        const auto lineTo = nsPerPixel_.find("BM_LineTo");
        if (lineTo != nsPerPixel_.end()) {
            out << "\nlineTo: " << format(lineTo->second) << " ns per pixel\n";
            compare(out, "BM_SdlSoftwareLine", "SDL2 software line", lineTo->second,
                    "lineTo is %.2fx as fast (goal: at least 2.5x)");
            compare(out, "BM_PlainStoreLimit", "plain-store limit", lineTo->second,
                    "lineTo takes %.2fx its time (goal: at most 1.3x)");
            compare(out, "BM_SequentialStoreFloor", "sequential store floor", lineTo->second,
                    "lineTo takes %.2fx its time");
        }
        const auto figure = microseconds_.find("BM_TriAngFigure");
        const auto stores = microseconds_.find("BM_TriAngFigurePlainStores");
        // The ratio needs both times, so a run filtered down to one of them prints nothing here.
        if (figure != microseconds_.end() && stores != microseconds_.end()) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "\nTriAng figure: %.1f us (%.0f a second); plain stores of its pixels: "
                          "%.1f us; the figure takes %.2fx their time\n",
                          figure->second, 1e6 / figure->second, stores->second,
                          figure->second / stores->second);
            out << text;
        }
    }

  private:
    static std::string format(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", value);
        return text;
    }

    // ratioText is used as a printf format and must hold exactly one conversion for a double. With
    // lineTo at 0.5 ns, a peer at 1.5 ns gives 3.00x as fast, and a yardstick at 0.4 ns gives
    // 1.25x its time.
    void compare(std::ostream& out, const std::string& name, std::string_view what, double lineTo,
                 const char* ratioText) const {
        const auto other = nsPerPixel_.find(name);
        if (other == nsPerPixel_.end()) return;
        // The peer is compared by speed, the yardsticks by time.
        const double ratio =
            name == "BM_SdlSoftwareLine" ? other->second / lineTo : lineTo / other->second;
        char text[96];
        std::snprintf(text, sizeof text, ratioText, ratio);
        out << what << ": " << format(other->second) << " ns per pixel; " << text << '\n';
    }

    std::map<std::string, double> nsPerPixel_;
    std::map<std::string, double> microseconds_;
};

bool asksForConsole(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--benchmark_format=") && arg != "--benchmark_format=console") {
            return false;
        }
    }
    return true;
}

}  // namespace

}  // namespace linefigs

int main(int argc, char** argv) {
    using namespace linefigs;
    // Read before Initialize, which removes the flags it recognises from argv.
    const bool console = asksForConsole(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (console) {
        LineRatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                         : benchmark::ConsoleReporter::OO_None);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        // Without a reporter argument the library picks one from the format flag, and no ratio
        // text gets mixed into machine-readable output.
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
