#pragma once

#include <cstdint>

namespace linefigs {

// The 24-bit linear congruential generator behind offsets and colour schemes.
class RandomSource {
  public:
    static constexpr std::uint32_t initialState = 5;
    static constexpr std::uint32_t multiplier = 214013;
    static constexpr std::uint32_t increment = 1744579;
    // The generator passes through all 2^24 states before it repeats.
    static constexpr std::uint32_t period = 1u << 24;

    // Replaces bits 8-23 of the state with the 16 bits of k.
    void seed(std::int16_t k);
    // Advances one step and returns state / 2^24, a value in [0, 1).
    float next();
    // Advances `steps` steps at once, to the state so many calls of next()
    // would leave: a few dozen multiplications, however many the steps.
    void skip(std::uint64_t steps);

    std::uint32_t state() const { return state_; }
    void setState(std::uint32_t state) { state_ = state & 0xFFFFFFu; }

  private:
    std::uint32_t state_ = initialState;
};

// floorValue(next() * n + 1) with each operation rounded to single: 1 ... n.
float randomUpTo(RandomSource& random, int n);

}  // namespace linefigs
