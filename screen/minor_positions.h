#pragma once

#include <cstdint>

namespace linefigs {

// Where a line's pixel k lies across its major direction: the closed form
// floor((floor(major / 2) + k * minor) / major), kept as a 32.32 fixed-point
// number that grows by the same step at every pixel. Each pixel's position is
// then worked out on its own, with no branch and no chain of error terms.
//
// It is exact: with R = ceil(2^32 / major), start + k * step is
// (floor(major / 2) + k * minor) * R, which lies above 2^32 times the exact
// quotient by less than major / 2 + major^2, while a quotient that is not
// whole lies at least 2^32 / major below the next whole number; for
// major < 1600 the first is the smaller, so the floors agree.
struct MinorPositions {
    std::uint64_t start = 0;
    std::uint64_t step = 0;

    // 0 <= minor <= major and 1 <= major <= 1599.
    static MinorPositions of(int major, int minor) {
        // ceil(2^32 / major) from a 32-bit division, the cheaper one on older
        // processors: major is never 0 and (2^32 - 1) / major + 1 is the same.
        const std::uint64_t reciprocal =
            std::uint64_t{0xFFFFFFFFu / static_cast<std::uint32_t>(major)} + 1u;
        return {static_cast<std::uint64_t>(major / 2) * reciprocal,
                static_cast<std::uint64_t>(minor) * reciprocal};
    }

    // Pixel k's offset across the line, in pixels from the start.
    int at(int k) const {
        return static_cast<int>((start + static_cast<std::uint64_t>(k) * step) >> 32);
    }
    // The positions of the same line seen from its pixel `k` on.
    MinorPositions from(int k) const {
        return {start + static_cast<std::uint64_t>(k) * step, step};
    }
};

}  // namespace linefigs
