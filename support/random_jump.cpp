#include "support/random_jump.h"

#include "support/random_source.h"

namespace linefigs {

namespace {
constexpr std::uint64_t stateMask = RandomSource::period - 1;

// x -> (multiplier x + increment) mod 2^24; products of two 24-bit numbers
// fit in 64 bits, so masking once after each is exact.
struct Affine {
    std::uint64_t multiplier;
    std::uint64_t increment;

    std::uint32_t operator()(std::uint32_t x) const {
        return static_cast<std::uint32_t>((multiplier * x + increment) & stateMask);
    }
    // This map applied twice.
    Affine squared() const {
        return {(multiplier * multiplier) & stateMask,
                (multiplier * increment + increment) & stateMask};
    }
};

constexpr Affine oneStep{RandomSource::multiplier, RandomSource::increment};
}  // namespace

std::uint32_t stateAfter(std::uint32_t state, std::uint64_t steps) {
    std::uint32_t x = state & static_cast<std::uint32_t>(stateMask);
    Affine power = oneStep;  // 2^bit steps
    for (std::uint64_t rest = steps & stateMask; rest != 0; rest >>= 1) {
        if ((rest & 1) != 0) x = power(x);
        power = power.squared();
    }
    return x;
}

std::uint32_t stepsBetween(std::uint32_t from, std::uint32_t to) {
    // The low j + 1 bits of the state run through all their 2^(j+1) values
    // before they repeat, so 2^j steps keep the low j bits and always flip
    // bit j. Matching the target one bit at a time, low to high, therefore
    // finds the count bit by bit.
    std::uint32_t x = from & static_cast<std::uint32_t>(stateMask);
    const std::uint32_t target = to & static_cast<std::uint32_t>(stateMask);
    std::uint32_t steps = 0;
    Affine power = oneStep;
    for (int bit = 0; bit < 24; ++bit) {
        if (((x ^ target) >> bit & 1u) != 0) {
            x = power(x);
            steps |= 1u << bit;
        }
        power = power.squared();
    }
    return steps;
}

}  // namespace linefigs
