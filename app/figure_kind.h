#pragma once

#include <cstdint>

namespace linefigs {

// The three figure kinds, numbered as the menu offers them.
enum class FigureKind : std::uint8_t { Line = 1, Angle = 2, TriAng = 3 };

}  // namespace linefigs
