// The figure on show as the runner follows it, against a scripted run of the
// program: its number, the polls into it (waits not counted), and none at
// the menu.

#include "host/figures/figure_on_show.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

#include "app/program.h"
#include "tests/app/app_test_support.h"

namespace linefigs {

namespace {

using namespace apptest;

// Feeds a FigureOnShow as the runner does and notes what it says before
// chosen polls.
class FollowedPlatform final : public Platform {
  public:
    FollowedPlatform(Keyboard& keyboard, TimeOfDay time, const Screen& screen,
                     std::uint32_t countFrom)
        : scripted_(keyboard, time), screen_(screen), figure_(time, {}, countFrom) {}

    ScriptedPlatform& script() { return scripted_; }
    std::map<std::uint64_t, std::optional<FigureIdentity>> seen;

    TimeOfDay timeOfDay() override { return scripted_.timeOfDay(); }
    bool beforePoll(PollPurpose purpose) override {
        figure_.beforePoll(purpose, screen_);
        seen[scripted_.polls()] = figure_.identity();
        return scripted_.beforePoll(purpose);
    }
    void figureBegins(FigureKind kind, std::uint32_t randomState) override {
        figure_.figureBegins(kind, randomState);
    }

  private:
    ScriptedPlatform scripted_;
    const Screen& screen_;
    FigureOnShow figure_;
};

TEST(FigureOnShow, NumbersTheFigureAndCountsItsPollsButNotItsWaits) {
    ScratchDirectory directory;
    directory.write("str4.DAT", coordinateFileText(tinyCoordinates()));
    const TimeOfDay time{12, 0, 37, 0};
    Keyboard keyboard;
    const auto screen = std::make_unique<Screen>(80);
    FollowedPlatform platform(keyboard, time, *screen, 1);
    // Line figure 1, frozen from poll 100 to 150; figure 2; the menu in its
    // draw pass at 1600; TriAng from 1601 (the fourth set: TriAng figure 4).
    platform.script()
        .key(0, ch('1'))
        .key(100, spaceKey)
        .key(150, spaceKey)
        .key(1600 + 50, escKey)
        .key(1601 + 50, ch('3'));
    platform.script().stopAt = 1601 + 50 + 400;
    runProgram(platform, *screen, keyboard);
    const auto at = [&platform](std::uint64_t poll) { return platform.seen.at(poll); };

    EXPECT_FALSE(at(0)) << "the menu";
    ASSERT_TRUE(at(1));
    EXPECT_EQ(at(1)->kind, FigureKind::Line);
    EXPECT_EQ(at(1)->figure, 1u);
    EXPECT_EQ(at(1)->pollsIn, 0u) << "its first step";
    EXPECT_EQ(at(100)->pollsIn, 99u);
    // Frozen from the poll after 100 to the one that takes the space again.
    EXPECT_EQ(at(120)->pollsIn, 100u);
    EXPECT_EQ(at(150)->pollsIn, 100u);
    EXPECT_EQ(at(151)->pollsIn, 100u);
    EXPECT_EQ(at(152)->pollsIn, 101u);
    EXPECT_EQ(at(1 + 50 + 1521)->pollsIn, 1521u) << "the end of its closing pause";
    EXPECT_EQ(at(1 + 50 + 1522)->figure, 2u);
    EXPECT_EQ(at(1 + 50 + 1522)->pollsIn, 0u);
    EXPECT_FALSE(at(1601 + 50)) << "the menu after Esc";
    ASSERT_TRUE(at(1601 + 50 + 1));
    EXPECT_EQ(at(1601 + 50 + 1)->kind, FigureKind::TriAng);
    EXPECT_EQ(at(1601 + 50 + 1)->figure, 4u);
    EXPECT_EQ(at(1601 + 50 + 1)->startTime.seconds, 37);
}

TEST(FigureOnShow, ARunOpenedFarOnIsNamedFromTheFigureAskedFor) {
    ScratchDirectory directory;
    directory.write("str4.DAT", coordinateFileText(tinyCoordinates()));
    const TimeOfDay time{12, 0, 37, 0};
    for (const std::uint32_t figure : {5u, 1'000'000'000u}) {
        Keyboard keyboard;
        const auto screen = std::make_unique<Screen>(80);
        FollowedPlatform platform(keyboard, time, *screen, figure);
        platform.script().key(0, ch('2'));
        platform.script().stopAt = 1 + 1522 + 1;
        runProgram(platform, *screen, keyboard, {}, figure - 1);
        EXPECT_EQ(platform.seen.at(1)->figure, figure);
        EXPECT_EQ(platform.seen.at(1 + 1522)->figure, figure + 1);
    }
}

}  // namespace

}  // namespace linefigs
