#include "support/random_source.h"

#include <cfloat>

#include "support/numeric_rules.h"
#include "support/random_jump.h"

namespace linefigs {

// The draws depend on each float product and sum being rounded to binary32 on
// its own; an x87-style wider evaluation would change which offsets come out.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in single precision");

namespace {
constexpr std::uint32_t stateMask = 0xFFFFFF;
constexpr float stateScale = 1.0f / 16777216.0f;
}  // namespace

void RandomSource::seed(std::int16_t k) {
    const auto bits = static_cast<std::uint32_t>(static_cast<std::uint16_t>(k));
    state_ = (state_ & 0xFFu) | (bits << 8);
}

float RandomSource::next() {
    state_ = (state_ * multiplier + increment) & stateMask;
    // Exact: the state has at most 24 significant bits.
    return static_cast<float>(state_) * stateScale;
}

void RandomSource::skip(std::uint64_t steps) {
    state_ = stateAfter(state_, steps);
}

float randomUpTo(RandomSource& random, int n) {
    const float u = random.next();
    const float p = u * static_cast<float>(n);
    const float q = p + 1.0f;
    return floorValue(q);
}

}  // namespace linefigs
