#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace linefigs {

// A closed curve sampled at the 360 whole degrees, scaled so that it fills the
// square -1 ... 1 while keeping its shape, and centred there.
struct UnitPoint {
    double x = 0;
    double y = 0;
};

struct CurveParameters {
    int k = 3;          // petals of a rose, cusps of an epicycloid or hypocycloid
    int a = 3;          // lissajous: turns in x
    int b = 2;          // lissajous: turns in y
    double phase = 90;  // lissajous: degrees between x and y
    unsigned seed = 1;  // harmonic: picks the coefficients
};

inline constexpr int samplesPerTurn = 360;
using Samples = std::array<UnitPoint, samplesPerTurn>;

struct CurveInfo {
    std::string_view name;
    std::string_view description;
};

// The curves there are, for --help.
const std::vector<CurveInfo>& curveList();

// The samples of the named curve, or nothing for an unknown name.
std::optional<Samples> sampleCurve(std::string_view name, const CurveParameters& parameters);

}  // namespace linefigs
