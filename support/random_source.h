#pragma once

#include <cstdint>

namespace linefigs {

// The 24-bit linear congruential generator behind offsets and colour schemes.
class RandomSource {
  public:
    static constexpr std::uint32_t initialState = 5;

    // Replaces bits 8-23 of the state with the 16 bits of k.
    void seed(std::int16_t k);
    // Advances one step and returns state / 2^24, a value in [0, 1).
    float next();

    std::uint32_t state() const { return state_; }
    void setState(std::uint32_t state) { state_ = state & 0xFFFFFFu; }

  private:
    std::uint32_t state_ = initialState;
};

// floorValue(next() * n + 1) with each operation rounded to single: 1 ... n.
float randomUpTo(RandomSource& random, int n);

}  // namespace linefigs
