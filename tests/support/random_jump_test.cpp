#include "support/random_jump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "support/random_source.h"

namespace linefigs {

namespace {

std::uint32_t walked(std::uint32_t state, std::uint64_t steps) {
    RandomSource random;
    random.setState(state);
    for (std::uint64_t i = 0; i < steps; ++i)
        random.next();
    return random.state();
}

TEST(RandomJump, AJumpLandsWhereTheWalkDoes) {
    const std::uint64_t counts[] = {0, 1, 2, 3, 7, 8, 255, 256, 4097, 65535, 1'000'003};
    for (const std::uint32_t start : {0u, 5u, 9477u, 0xFFFFFFu, 0x6CF641u}) {
        for (const std::uint64_t steps : counts) {
            EXPECT_EQ(stateAfter(start, steps), walked(start, steps))
                << "from " << start << ", " << steps << " steps";
        }
    }
    // The state whose next step gives 0: the jump lands on it exactly.
    EXPECT_EQ(stateAfter(7140929, 1), 0u);
}

TEST(RandomJump, WholePeriodsChangeNothing) {
    const std::uint64_t period = RandomSource::period;
    for (const std::uint32_t start : {5u, 9477u, 12174572u}) {
        EXPECT_EQ(stateAfter(start, period), start);
        EXPECT_EQ(stateAfter(start, 3 * period), start);
        EXPECT_EQ(stateAfter(start, period + 8), stateAfter(start, 8));
        // A count far beyond the period, as 8 draws a figure for 10^12 figures.
        EXPECT_EQ(stateAfter(start, 8'000'000'000'000u),
                  stateAfter(start, 8'000'000'000'000u % period));
    }
    // No state comes back early: the walk of a whole period meets the start
    // only at its end.
    RandomSource random;
    random.setState(5);
    std::uint32_t returns = 0;
    for (std::uint32_t i = 0; i < RandomSource::period; ++i) {
        random.next();
        if (random.state() == 5) ++returns;
    }
    EXPECT_EQ(returns, 1u);
}

TEST(RandomJump, StepsBetweenIsTheCountOfTheWalk) {
    // Along the sequence from a seeded state: every 4099th state's count.
    RandomSource random;
    random.setState(9477);
    for (std::uint32_t steps = 0; steps < RandomSource::period; ++steps) {
        if (steps % 4099 == 0 || steps + 1 == RandomSource::period) {
            ASSERT_EQ(stepsBetween(9477, random.state()), steps);
        }
        random.next();
    }
    // And back again from arbitrary pairs.
    std::mt19937 pick(30);
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t from = pick() & 0xFFFFFFu;
        const std::uint32_t to = pick() & 0xFFFFFFu;
        const std::uint32_t steps = stepsBetween(from, to);
        ASSERT_LT(steps, RandomSource::period);
        ASSERT_EQ(stateAfter(from, steps), to) << from << " to " << to;
    }
    EXPECT_EQ(stepsBetween(12345, 12345), 0u);
}

TEST(RandomJump, SkipIsTheDrawsItStandsFor) {
    RandomSource walkedSource;
    walkedSource.seed(37);
    RandomSource jumped = walkedSource;
    for (int i = 0; i < 8 * 1000 + 3; ++i)
        walkedSource.next();
    jumped.skip(8 * 1000 + 3);
    EXPECT_EQ(jumped.state(), walkedSource.state());
    EXPECT_EQ(jumped.next(), walkedSource.next());
}

}  // namespace

}  // namespace linefigs
