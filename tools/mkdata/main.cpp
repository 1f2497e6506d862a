// linefigs-mkdata: writes coordinate files ("str4.DAT") for linefigs.

#include <cmath>
#include <cstdio>
#include <string>

#include "curves.h"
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

    std::FILE* out = stdout;
    if (!options->output.empty()) {
        out = std::fopen(options->output.c_str(), "wb");
        if (!out) {
            std::perror(("linefigs-mkdata: " + options->output).c_str());
            return 1;
        }
    }
    const Placement place = placementFor(*options);
    for (int i = 0; i < samplesPerTurn; ++i) {
        const UnitPoint a = turned((*inner)[i], options->innerTurn);
        const UnitPoint b = (*outer)[i];
        const double s = options->innerScale;
        const long xa = roundHalfAway(place.centreX + place.radiusX * s * a.x);
        const long xb = roundHalfAway(place.centreX + place.radiusX * b.x);
        const long ya = roundHalfAway(place.centreY - place.radiusY * s * a.y);
        const long yb = roundHalfAway(place.centreY - place.radiusY * b.y);
        std::fprintf(out, "%ld,%ld,%ld,%ld\r\n", xa, xb, ya, yb);
    }
    const bool written = std::fflush(out) == 0 && !std::ferror(out);
    if (out != stdout) std::fclose(out);
    if (!written) {
        std::fprintf(stderr, "linefigs-mkdata: could not write the output\n");
        return 1;
    }
    return 0;
}
