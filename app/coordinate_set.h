#pragma once

#include <array>
#include <cstdint>

namespace linefigs {

// The coordinate file's 360 records of four numbers, one per degree, that
// every figure is drawn from.
struct CoordinateSet {
    static constexpr int size = 360;
    std::array<std::int16_t, size> XA{};
    std::array<std::int16_t, size> XB{};
    std::array<std::int16_t, size> YA{};
    std::array<std::int16_t, size> YB{};
};

}  // namespace linefigs
