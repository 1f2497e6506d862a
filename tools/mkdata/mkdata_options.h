#pragma once

#include <optional>
#include <string>

#include "curves.h"

namespace linefigs {

struct MkdataOptions {
    std::string outerCurve = "circle";  // XB, YB
    std::string innerCurve;             // XA, YA; empty: the outer curve
    CurveParameters outer;
    CurveParameters inner;
    double innerScale = 1.0;
    double innerTurn = 0.0;  // degrees
    double margin = 4.0;     // pixels kept free at the screen's edges
    double aspect = 1.2;     // pixel height / width of the 320 x 200 screen on a 4:3 tube
    std::string output;      // empty: standard output
    bool help = false;
};

// The options of the command line, or nothing after printing what is wrong
// with it to standard error.
std::optional<MkdataOptions> parseMkdataOptions(int argc, char** argv);

void printMkdataHelp();

}  // namespace linefigs
