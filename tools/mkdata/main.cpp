// linefigs-mkdata: writes coordinate files ("str4.DAT") for linefigs.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "curves.h"
#include "host/files/replacing_file.h"
#include "mkdata_options.h"

namespace linefigs {

namespace {

constexpr double screenWidth = 320;
constexpr double screenHeight = 200;
constexpr double pi = 3.14159265358979323846;

long roundHalfAway(double v) {
    return std::lround(v);
}

// Turns a unit-square curve into pixel columns: x to the right, y downwards.
struct Placement {
    double centreX;
    double centreY;
    double radiusX;
    double radiusY;
};

Placement placementFor(const MkdataOptions& o) {
    Placement p{(screenWidth - 1) / 2, (screenHeight - 1) / 2, 0, 0};
    p.radiusY = p.centreY - o.margin;
    // A round shape needs aspect times more pixels across than down, as far
    // as the width allows.
    p.radiusX = std::min(p.radiusY * o.aspect, p.centreX - o.margin);
    return p;
}

UnitPoint turned(UnitPoint p, double degrees) {
    const double a = degrees * pi / 180;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// The largest inner scale that keeps every turned inner point on the screen
// (the outer curve fits by its placement).
double largestFittingScale(const Samples& inner, double turn, const Placement& place) {
    double largest = std::numeric_limits<double>::infinity();
    for (const UnitPoint& unit : inner) {
        const UnitPoint a = turned(unit, turn);
        if (a.x != 0) largest = std::min(largest, place.centreX / (place.radiusX * std::abs(a.x)));
        if (a.y != 0) largest = std::min(largest, place.centreY / (place.radiusY * std::abs(a.y)));
    }
    return largest;
}

bool onScreen(long x, long y) {
    return x >= 0 && static_cast<double>(x) < screenWidth && y >= 0 &&
           static_cast<double>(y) < screenHeight;
}

}  // namespace

}  // namespace linefigs

int main(int argc, char** argv) {
    using namespace linefigs;
    const auto options = parseMkdataOptions(argc, argv);
    if (!options) return 2;
    if (options->help) {
        printMkdataHelp();
        return 0;
    }
    const std::string& innerName =
        options->innerCurve.empty() ? options->outerCurve : options->innerCurve;
    const auto outer = sampleCurve(options->outerCurve, options->outer);
    const auto inner = sampleCurve(innerName, options->inner);
    if (!outer || !inner) return 2;

    const Placement place = placementFor(*options);
    struct Record {
        long xa, xb, ya, yb;
    };
    std::vector<Record> records;
    for (int i = 0; i < samplesPerTurn; ++i) {
        const UnitPoint a = turned((*inner)[i], options->innerTurn);
        const UnitPoint b = (*outer)[i];
        const double s = options->innerScale;
        const Record r{roundHalfAway(place.centreX + place.radiusX * s * a.x),
                       roundHalfAway(place.centreX + place.radiusX * b.x),
                       roundHalfAway(place.centreY - place.radiusY * s * a.y),
                       roundHalfAway(place.centreY - place.radiusY * b.y)};
        if (!onScreen(r.xa, r.ya)) {
            // Round down, so the scale suggested fits itself.
            const double fits =
                std::floor(largestFittingScale(*inner, options->innerTurn, place) * 100) / 100;
            std::fprintf(stderr,
                         "linefigs-mkdata: the inner curve leaves the screen at degree %d "
                         "(x = %ld, y = %ld); --inner-scale %.2f or less fits\n",
                         i, r.xa, r.ya, fits);
            return 2;
        }
        records.push_back(r);
    }

    std::string text;
    for (const Record& r : records) {
        char line[64];
        const int length =
            std::snprintf(line, sizeof line, "%ld,%ld,%ld,%ld\r\n", r.xa, r.xb, r.ya, r.yb);
        text.append(line, static_cast<std::size_t>(length));
    }
    if (options->output.empty()) {
        const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                             std::fflush(stdout) == 0;
        if (!written) {
            std::fprintf(stderr, "linefigs-mkdata: could not write the output\n");
            return 1;
        }
        return 0;
    }
    // Written beside the target and renamed into place, so a full disk never
    // leaves half a coordinate file where a whole one was.
    ReplacingFile file;
    std::string error;
    if (file.open(options->output, error)) file.write(text.data(), text.size());
    // A failed write is kept by the file and told by commit().
    if (!file.isOpen() || !file.commit(error)) {
        std::fprintf(stderr, "linefigs-mkdata: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
