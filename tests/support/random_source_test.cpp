/*
 * Checks the generator behind the random draws: how a seed enters its 24-bit state, the sequence
 * of states, and the numbers made from them. next steps the state and returns it divided by 2^24;
 * randomUpTo takes one such step and turns it into a whole number from 1 to n. Draws are made in
 * single precision, whose rounding shifts some results, so the tests fix exact values and count
 * the differences over 2^24 steps.
 */
#include "support/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace linefigs {

namespace {

constexpr std::uint32_t stateCount = 1u << 24;

// Starts from a new generator, whose low byte is 5; seeding keeps that byte, so the result depends
// on k alone.
RandomSource seededWith(std::int16_t k) {
    RandomSource random;
    random.seed(k);
    return random;
}

TEST(RandomSourceTest, StartsAtFiveAndSeedReplacesBitsEightToTwentyThree) {
    RandomSource random;
    EXPECT_EQ(random.state(), 5u);
    random.seed(37);
    // 37 * 256 + 5 = 9477.
    EXPECT_EQ(random.state(), 9477u);
    random.setState(0xABCDEF);
    random.seed(-1);
    // -1 puts 0xFFFF in the upper 16 bits, and the low byte EF stays.
    EXPECT_EQ(random.state(), 0xFFFFEFu);
    random.seed(0x1234);
    EXPECT_EQ(random.state(), 0x1234EFu);
}

TEST(RandomSourceTest, EveryStartSecondSeedsOneOfSixtyStates) {
    for (std::int16_t second = 0; second < 60; ++second) {
        EXPECT_EQ(seededWith(second).state(), 256u * static_cast<std::uint32_t>(second) + 5u);
    }
}

TEST(RandomSourceTest, EightStepsAfterSeedThirtySeven) {
    struct Step {
        std::uint32_t state;
        double value;
    };
    const std::array<Step, 8> steps{{{0xFE83B4, 0.994197130},
                                     {0x36E3A7, 0.214411199},
                                     {0xE34FCE, 0.887936473},
                                     {0x0D6759, 0.052358210},
                                     {0x710CB8, 0.441600323},
                                     {0x50589B, 0.313852012},
                                     {0x83C0F2, 0.514662862},
                                     {0xA5A3ED, 0.647032559}}};
    RandomSource random = seededWith(37);
    for (const Step& step : steps) {
        const float value = random.next();
        EXPECT_EQ(random.state(), step.state);
        // A state below 2^24 fits a float's 24-bit mantissa and the divisor is a power of two, so
        // this division is exact.
        EXPECT_EQ(value, static_cast<float>(step.state) / 16777216.0f);
        // The table has nine decimals, and 5e-10 is half a unit of the last.
        EXPECT_NEAR(value, step.value, 5e-10);
    }
}

TEST(RandomSourceTest, FirstSevenDrawsForThreeStartSeconds) {
    struct Case {
        std::int16_t second;
        std::array<int, 7> draws;  // six offsets of 1-360, then a scheme pick of 1-17
    };
    const Case cases[] = {{0, {61, 65, 196, 160, 68, 112, 15}},
                          {37, {358, 78, 320, 19, 159, 113, 9}},
                          {59, {302, 56, 238, 344, 29, 134, 8}}};
    for (const Case& c : cases) {
        RandomSource random = seededWith(c.second);
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            // The order matters: each draw moves the state on, so the draw from 17 must come after
            // the six from 360.
            const int n = i < 6 ? 360 : 17;
            EXPECT_EQ(randomUpTo(random, n), static_cast<float>(c.draws[i]))
                << "second " << c.second << " draw " << i + 1;
        }
    }
}

// States just before the step, and what the single-precision rounding makes
// of the draw; the first two differ from exact arithmetic by one.
TEST(RandomSourceTest, SinglePrecisionRoundingAtTheSpecialStates) {
    struct Case {
        std::uint32_t before;
        std::uint32_t after;
        int n;
        float draw;
    };
    // State 372827 times 360 / 2^24 is about 7.9999995, for which exact arithmetic draws 8. State
    // 16777215 is the highest, and its draw must still not exceed n.
    const Case cases[] = {
        {11726712, 372827, 360, 9.0f},  // u*360 = 8 - 2^-21; +1 ties to 9
        {13358396, 986895, 17, 2.0f},   // u*17 = 1 - 2^-24; +1 ties to 2
        {7140929, 0, 360, 1.0f},         {12174572, 16777215, 360, 360.0f},
        {12174572, 16777215, 17, 17.0f},
    };
    for (const Case& c : cases) {
        RandomSource random;
        random.setState(c.before);
        EXPECT_EQ(randomUpTo(random, c.n), c.draw) << c.before;
        EXPECT_EQ(random.state(), c.after);
    }
    RandomSource atTop;
    atTop.setState(12174572);
    EXPECT_EQ(atTop.next(), 1.0f - 1.0f / 16777216.0f);
}

// Over the whole cycle the draw differs from exact arithmetic for exactly 136
// states with n = 360 and 5 with n = 17; wider intermediates would give fewer.
TEST(RandomSourceTest, RoundedDrawsDifferFromExactOnesForAKnownNumberOfStates) {
    for (const auto& [n, expected] : {std::pair{360, 136}, std::pair{17, 5}}) {
        RandomSource random;
        random.setState(0);
        int differing = 0;
        for (std::uint32_t i = 0; i < stateCount; ++i) {
            const float draw = randomUpTo(random, n);
            // Uses the state the draw was just made from, so it must follow randomUpTo. The
            // product needs 64 bits: 2^24 * 360 is above 2^32.
            const std::uint64_t whole = static_cast<std::uint64_t>(random.state()) * n / stateCount;
            const auto exact = static_cast<float>(whole + 1);
            // ASSERT stops at the first draw out of range instead of reporting up to 16 million.
            ASSERT_GE(draw, 1.0f);
            ASSERT_LE(draw, static_cast<float>(n));
            if (draw != exact) ++differing;
        }
        EXPECT_EQ(differing, expected) << "n = " << n;
        EXPECT_EQ(random.state(), 0u) << "the generator runs through every state once";
    }
}

}  // namespace

}  // namespace linefigs
