#include "host/timing/pacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace linefigs {
namespace {

using Clock = Pacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

Clock::time_point at(int ms) {
    return Clock::time_point(milliseconds(1'000'000 + ms));
}

// The step times: 1/60 s and 1/200 s.
constexpr auto drawingStep = std::chrono::nanoseconds(16'666'667);
constexpr auto pauseStep = std::chrono::nanoseconds(5'000'000);

::testing::AssertionResult near(Clock::time_point actual, Clock::time_point expected) {
    const auto off = actual > expected ? actual - expected : expected - actual;
    if (off <= microseconds(1)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "off by " << std::chrono::duration_cast<microseconds>(off).count() << " us";
}

TEST(Pacer, DeadlinesAccumulateSoThePaceHoldsWhenAWaitRunsLate) {
    Pacer pacer(1.0);
    EXPECT_TRUE(near(pacer.deadlineFor(PollPurpose::DrawingStep, at(0)), at(0) + drawingStep));
    // Polled 10 ms late: the next deadline still follows the last one, not the poll.
    EXPECT_TRUE(near(pacer.deadlineFor(PollPurpose::DrawingStep, at(27)), at(0) + 2 * drawingStep));
    EXPECT_TRUE(near(pacer.deadlineFor(PollPurpose::PauseStep, at(34)),
                     at(0) + 2 * drawingStep + pauseStep));
}

TEST(Pacer, SpeedDividesTheStepAndZeroTurnsPacingOff) {
    Pacer fast(4.0);
    EXPECT_TRUE(near(fast.deadlineFor(PollPurpose::DrawingStep, at(0)), at(0) + drawingStep / 4));
    Pacer off(0.0);
    EXPECT_FALSE(off.enabled());
    EXPECT_EQ(off.deadlineFor(PollPurpose::DrawingStep, at(0)), Clock::time_point::min());
    EXPECT_EQ(off.deadlineFor(PollPurpose::PauseStep, at(0)), Clock::time_point::min());
}

TEST(Pacer, AWaitOrALongStallStartsAfreshInsteadOfRacingToCatchUp) {
    Pacer pacer(1.0);
    pacer.deadlineFor(PollPurpose::DrawingStep, at(0));
    // A freeze: waiting polls are not paced, and the drawing after it starts from now.
    EXPECT_EQ(pacer.deadlineFor(PollPurpose::Waiting, at(10)), Clock::time_point::min());
    EXPECT_TRUE(
        near(pacer.deadlineFor(PollPurpose::DrawingStep, at(5000)), at(5000) + drawingStep));
    // A dragged window holds the loop for half a second: no burst of unpaced steps after it.
    EXPECT_TRUE(
        near(pacer.deadlineFor(PollPurpose::DrawingStep, at(5500)), at(5500) + drawingStep));
    // A stall under the limit is caught up.
    EXPECT_TRUE(
        near(pacer.deadlineFor(PollPurpose::DrawingStep, at(5550)), at(5500) + 2 * drawingStep));
}

}  // namespace
}  // namespace linefigs
