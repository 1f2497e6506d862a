/*
 * Checks the arithmetic that decides when a picture is presented and when a poll may go on, on
 * made-up moments, so nothing sleeps. FrameSchedule keeps its next due moment between calls of
 * presented(), while pacedWake() is handed that moment, and so each is tested alone.
 */
#include "host/timing/frame_schedule.h"

#include <gtest/gtest.h>

#include <optional>

namespace linefigs {
namespace {

using Clock = FrameSchedule::Clock;
using std::chrono::milliseconds;

Clock::time_point at(int ms) {
    return Clock::time_point(milliseconds(ms));
}

TEST(FrameSchedule, PresentsStayOnTheGridWhenAWakeRunsLate) {
    FrameSchedule frames(milliseconds(16));
    EXPECT_TRUE(frames.due(at(1000)));
    frames.presented(at(1000));
    EXPECT_FALSE(frames.due(at(1015)));
    EXPECT_TRUE(frames.due(at(1016)));
    // Each wake 1 ms late: the due moments do not move with it.
    for (int frame = 1; frame <= 10; ++frame) {
        // Frame 1, due at 1016, is presented at 1017 and the next is due at 1032; counting from
        // the present would give 1033 and let lateness add up.
        frames.presented(at(1000 + 16 * frame + 1));
        EXPECT_EQ(frames.next(), at(1000 + 16 * (frame + 1))) << "frame " << frame;
    }
}

TEST(FrameSchedule, StartsAfreshAfterAStillSpellOrAnEarlyPresent) {
    struct Case {
        const char* what;
        int presentedAt;
        int expectedNext;
    };
    const Case cases[] = {
        {"more than a frame late: a frame from now", 1040, 1056},
        {"early (a whole redraw asked for): a frame from now", 1010, 1026},
        {"nearly a frame late: never less than half a frame from now", 1031, 1039},
    };
    for (const Case& c : cases) {
        FrameSchedule frames(milliseconds(16));
        frames.presented(at(1000));  // next due at 1016
        // At 1031 the next grid moment, 1032, is only 1 ms off, so half a frame is added instead:
        // 1031 + 8 = 1039.
        frames.presented(at(c.presentedAt));
        EXPECT_EQ(frames.next(), at(c.expectedNext)) << c.what;
    }
}

TEST(PacedWake, HoldsAPollUntilItsDeadlineAndChangesUntilTheirFrame) {
    struct Case {
        const char* what;
        int now;
        int deadline;
        bool unshown;
        int nextFrame;
        int ahead;
        std::optional<int> wake;  // none: the poll goes on at once
    };
    // With changes to show, the wake is the later of deadline and frame: 104 and 116 give 116.
    // With none the frame is ignored, and a deadline nearer than `ahead` does not hold the poll:
    // 50 ms off against 100 goes on, exactly 100 sleeps.
    const Case cases[] = {
        {"due poll goes on", 100, 100, false, 90, 0, std::nullopt},
        {"late poll with changes goes on: the steps catch up", 120, 100, true, 130, 0,
         std::nullopt},
        {"nothing to show: until the deadline", 100, 116, false, 90, 0, 116},
        {"changes: until the deadline when the frame is due before", 100, 116, true, 108, 0, 116},
        {"changes: until the frame when it comes after the deadline", 100, 104, true, 116, 0, 116},
        {"nothing to show, deadline nearer than ahead: goes on", 100, 150, false, 90, 100,
         std::nullopt},
        {"nothing to show, deadline as far as ahead: sleeps", 100, 200, false, 90, 100, 200},
        {"changes are never run ahead of", 100, 150, true, 90, 100, 150},
    };
    for (const Case& c : cases) {
        const auto wake =
            pacedWake(at(c.now), at(c.deadline), c.unshown, at(c.nextFrame), milliseconds(c.ahead));
        if (c.wake) {
            ASSERT_TRUE(wake.has_value()) << c.what;
            EXPECT_EQ(*wake, at(*c.wake)) << c.what;
        } else {
            EXPECT_FALSE(wake.has_value()) << c.what;
        }
    }
}

}  // namespace
}  // namespace linefigs
