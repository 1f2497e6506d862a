/*
 * Turns a curve's name and parameters into a fixed number of points over one turn, fitted into the
 * square from -1 to 1. sampleCurve asks shapeNamed for a function of the angle, evaluates it at
 * even steps and passes the samples to fitToUnitSquare, so the formulas may use whatever scale and
 * centre suit them. curveList holds the names with their descriptions, separately from the lookup.
 */
#include "curves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

namespace linefigs {

namespace {

constexpr double pi = 3.14159265358979323846;

using Shape = std::function<UnitPoint(double theta)>;

// Coefficients from the seed through a generator whose output the standard
// fixes, so that a seed gives the same file everywhere.
class SeededNumbers {
  public:
    explicit SeededNumbers(unsigned seed) : engine_(seed) {}
    // Keeps the top 24 of 32 bits and divides by 2^24, giving 0 up to but not including 1,
    // exactly. The standard's distributions are avoided because their results may differ between
    // libraries.
    double unit() { return static_cast<double>(engine_() >> 8) / 16777216.0; }

  private:
    std::mt19937 engine_;
};

// Each harmonic takes four numbers in a row: x amplitude, x phase, y amplitude, y phase. The
// second uses c[4] to c[7] at weight 1/2. Changing the number of terms or the order of the draws
// changes the curve of every seed.
Shape harmonicShape(unsigned seed) {
    constexpr int terms = 4;
    SeededNumbers numbers(seed);
    std::array<double, terms * 4> c{};
    for (double& value : c)
        value = numbers.unit();
    // Captures the coefficients by copy, because the function outlives this call.
    return [c](double t) {
        UnitPoint p;
        for (int j = 0; j < terms; ++j) {
            const double n = j + 1;
            const double weight = 1.0 / n;
            p.x += weight * c[4 * j] * std::cos(n * t + 2 * pi * c[4 * j + 1]);
            p.y += weight * c[4 * j + 2] * std::sin(n * t + 2 * pi * c[4 * j + 3]);
        }
        return p;
    };
}

// Matches names exactly and gives nullopt for an unknown one. The names have to agree with those
// in curveList.
std::optional<Shape> shapeNamed(std::string_view name, const CurveParameters& p) {
    const double k = p.k;
    if (name == "circle")
        return Shape([](double t) { return UnitPoint{std::cos(t), std::sin(t)}; });
    if (name == "rose") {
        return Shape([k](double t) {
            // A negative r lands on the opposite side. For k = 3, the angle pi gives r = -1 and
            // the point (1, 0) again, so odd k retraces its petals while even k draws twice as
            // many.
            const double r = std::cos(k * t);
            return UnitPoint{r * std::cos(t), r * std::sin(t)};
        });
    }
    if (name == "epicycloid") {
        return Shape([k](double t) {
            return UnitPoint{(k + 1) * std::cos(t) - std::cos((k + 1) * t),
                             (k + 1) * std::sin(t) - std::sin((k + 1) * t)};
        });
    }
    if (name == "hypocycloid") {
        return Shape([k](double t) {
            // With k = 2 the y terms cancel and x is 2 cos t, a flat line, hence the k >= 3 in the
            // list.
            return UnitPoint{(k - 1) * std::cos(t) + std::cos((k - 1) * t),
                             (k - 1) * std::sin(t) - std::sin((k - 1) * t)};
        });
    }
    if (name == "lissajous") {
        const double a = p.a;
        const double b = p.b;
        const double phase = p.phase * pi / 180;
        return Shape([a, b, phase](double t) {
            return UnitPoint{std::sin(a * t + phase), std::sin(b * t)};
        });
    }
    if (name == "heart") {
        return Shape([](double t) {
            // Runs from y = 5 at angle 0 to y = -17 at pi, so it is off centre until fitted.
            const double s = std::sin(t);
            return UnitPoint{16 * s * s * s, 13 * std::cos(t) - 5 * std::cos(2 * t) -
                                                 2 * std::cos(3 * t) - std::cos(4 * t)};
        });
    }
    if (name == "harmonic") return harmonicShape(p.seed);
    return std::nullopt;
}

// Centres the samples on their bounding box and scales both axes alike, so
// that the larger extent spans -1 ... 1.
void fitToUnitSquare(Samples& samples) {
    double left = samples[0].x, right = left, bottom = samples[0].y, top = bottom;
    for (const UnitPoint& p : samples) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    const double half = std::max(right - left, top - bottom) / 2;
    // When all samples coincide, as for a lissajous with a and b both 0, the extent is 0; a scale
    // of 1 avoids the division and the point ends at the origin.
    const double scale = half > 0 ? 1 / half : 1;
    const double cx = (left + right) / 2;
    const double cy = (bottom + top) / 2;
    for (UnitPoint& p : samples)
        p = {(p.x - cx) * scale, (p.y - cy) * scale};
}

}  // namespace

const std::vector<CurveInfo>& curveList() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<CurveInfo> list = {
        {"circle", "a circle"},
        {"rose", "a rose of --k petals (2 --k for an even k)"},
        {"epicycloid", "a circle rolled around another, --k cusps"},
        {"hypocycloid", "a circle rolled inside another, --k cusps (k >= 3)"},
        {"lissajous", "x = sin(a t + phase), y = sin(b t): --a, --b, --phase"},
        {"heart", "the classic heart curve"},
        {"harmonic", "four random harmonics in x and y, chosen by --seed"},
    };
    return list;
}

std::optional<Samples> sampleCurve(std::string_view name, const CurveParameters& parameters) {
    const auto shape = shapeNamed(name, parameters);
    if (!shape) return std::nullopt;
    Samples samples;
    // Stops one step short of the full turn, so a closed curve does not repeat its first point.
    for (int i = 0; i < samplesPerTurn; ++i)
        samples[i] = (*shape)(2 * pi * i / samplesPerTurn);
    fitToUnitSquare(samples);
    return samples;
}

}  // namespace linefigs
