// A run that passes the figures before figure N (runProgram's figuresPassed)
// draws, from its first figure on, what a run that drew them all draws: the
// same pixels, colours and figures after it, poll for poll. Poll 0 is the
// menu's first poll; a figure is 1522 polls (a draw pass of 361, a pause of
// 400, an erase pass of 361, a pause of 400).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/figure_cycle.h"
#include "app/program.h"
#include "app_test_support.h"
#include "support/random_jump.h"
#include "support/random_source.h"
#include "support/time_of_day.h"

namespace linefigs {

namespace {

using namespace apptest;

constexpr std::uint64_t figurePolls = 1522;

struct FigureStart {
    FigureKind kind;
    std::uint32_t randomState;
    std::uint64_t firstPoll;  // the poll after the figure's first step
    bool plainScreen;         // no pixel set when it began
};

// A scripted run that notes each figure's start and the screen it starts on.
class WatchedPlatform final : public Platform {
  public:
    WatchedPlatform(Keyboard& keyboard, TimeOfDay time, const Screen& screen)
        : scripted_(keyboard, time), screen_(screen) {}

    ScriptedPlatform& script() { return scripted_; }
    const std::vector<FigureStart>& starts() const { return starts_; }

    TimeOfDay timeOfDay() override { return scripted_.timeOfDay(); }
    bool beforePoll(PollPurpose purpose) override { return scripted_.beforePoll(purpose); }
    void figureBegins(FigureKind kind, std::uint32_t randomState) override {
        starts_.push_back({kind, randomState, scripted_.polls(), pixelsNotZero(screen_) == 0});
    }

  private:
    ScriptedPlatform scripted_;
    const Screen& screen_;
    std::vector<FigureStart> starts_;
};

struct KeyAt {
    std::uint64_t poll;
    char key;  // 'e' for Esc
};

struct RunResult {
    std::unique_ptr<Screen> screen;
    std::vector<FigureStart> starts;
};

RunResult run(TimeOfDay time, const std::vector<KeyAt>& keys, std::uint64_t stopAt,
              std::uint64_t figuresPassed = 0) {
    RunResult result{std::make_unique<Screen>(80), {}};
    Keyboard keyboard;
    WatchedPlatform platform(keyboard, time, *result.screen);
    for (const KeyAt& k : keys)
        platform.script().key(k.poll, k.key == 'e' ? escKey : ch(k.key));
    platform.script().stopAt = stopAt;
    EXPECT_EQ(runProgram(platform, *result.screen, keyboard, {}, figuresPassed).kind,
              EndKind::Stopped);
    result.starts = platform.starts();
    return result;
}

std::uint32_t seededState(TimeOfDay time) {
    RandomSource random;
    random.seed(static_cast<std::int16_t>(std::stoi(rightChars(timeString(time), 2))));
    return random.state();
}

char digitOf(FigureKind kind) {
    return static_cast<char>('0' + static_cast<int>(kind));
}

class FigurePassing : public ::testing::Test {
  protected:
    FigurePassing() { files.write("str4.DAT", coordinateFileText(fixtureCoordinates())); }
    ScratchDirectory files;
};

// Every figure takes one set of eight draws, and a Line or Angle run one
// more set at the dispatch after the menu; nothing else moves the random
// source. Every figure begins on a plain screen, TriAng figures too, which
// are not cleared before they begin, and so do those after a trip to the
// menu or a wait for a choice.
TEST_F(FigurePassing, FiguresTakeEightDrawsEachAndBeginOnAPlainScreen) {
    struct Case {
        const char* name;
        std::vector<KeyAt> keys;
        std::vector<int> setsBefore;  // sets drawn before each figure begins
    };
    const Case cases[] = {
        {"plain Line", {{0, '1'}}, {2, 3, 4, 5}},
        {"plain Angle", {{0, '2'}}, {2, 3, 4, 5}},
        {"plain TriAng", {{0, '3'}}, {1, 2, 3, 4}},
        // The menu in figure 2's draw pass: a dispatch, then the cycle's own set.
        {"Line, the menu, TriAng", {{0, '1'}, {1600, 'e'}, {1601, '3'}}, {2, 3, 4, 5}},
        // The closing pause's wait: the Line cycle goes on, with one set a figure.
        {"Line, a wait for a choice", {{0, '1'}, {1500, 'e'}, {1501, '2'}}, {2, 3, 4, 5}},
        // After a TriAng figure the wait leads to the dispatch, then the Angle cycle.
        {"TriAng, a wait, Angle", {{0, '3'}, {1500, 'e'}, {1501, '2'}}, {1, 3, 4, 5}},
        // Freezing moves nothing.
        {"TriAng, frozen a while", {{0, '3'}, {200, ' '}, {300, ' '}}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeOfDay time{12, 0, 37, 0};
        const RunResult watched = run(time, c.keys, 4 * figurePolls + 300);
        ASSERT_GE(watched.starts.size(), c.setsBefore.size());
        for (std::size_t i = 0; i < c.setsBefore.size(); ++i) {
            const FigureStart& start = watched.starts[i];
            EXPECT_EQ(start.randomState,
                      stateAfter(seededState(time), c.setsBefore[i] * drawsPerFigure))
                << "figure " << i + 1;
            EXPECT_TRUE(start.plainScreen) << "figure " << i + 1;
        }
    }
}

TEST_F(FigurePassing, FigureNReachedAtOnceIsTheFigureAWatchedRunDraws) {
    struct Case {
        const char* name;
        TimeOfDay time;
        std::vector<KeyAt> keys;
        std::size_t figure;  // which figure of the watched run, 0-based
    };
    const Case cases[] = {
        {"plain Line", {12, 0, 37, 0}, {{0, '1'}}, 3},
        {"plain Angle, second 0", {9, 30, 0, 0}, {{0, '2'}}, 2},
        {"plain TriAng, second 59", {23, 59, 58, 60}, {{0, '3'}}, 4},
        {"Line, the menu in figure 2, TriAng",
         {12, 0, 37, 0},
         {{0, '1'}, {1600, 'e'}, {1601, '3'}},
         3},
        {"TriAng, a wait in its closing pause, Angle",
         {12, 0, 0, 0},
         {{0, '3'}, {1500, 'e'}, {1501, '2'}},
         2},
        {"Angle, the menu in its first pause, Line",
         {12, 0, 59, 50},
         {{0, '2'}, {500, 'e'}, {501, '1'}},
         2},
        {"Line, a wait, Line goes on", {12, 0, 21, 0}, {{0, '1'}, {1400, 'e'}, {1401, '3'}}, 2},
        {"TriAng, a freeze, the menu, TriAng",
         {12, 0, 5, 0},
         {{0, '3'}, {100, ' '}, {140, ' '}, {2000, 'e'}, {2001, '3'}},
         2},
    };
    // Within the figure and into the next: its first step, its draw pass
    // whole, the pause, partly erased, the end of its closing pause, and
    // the next figure's draw pass.
    const std::uint64_t pollsIn[] = {0, 180, 360, 700, 900, 1521, figurePolls + 360};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult starts = run(c.time, c.keys, (c.figure + 2) * figurePolls + 3000);
        ASSERT_GT(starts.starts.size(), c.figure);
        const FigureStart& target = starts.starts[c.figure];
        const std::uint32_t draws = stepsBetween(seededState(c.time), target.randomState);
        ASSERT_EQ(draws % drawsPerFigure, 0u);
        const std::uint32_t sets = draws / drawsPerFigure;
        const std::uint32_t number = target.kind == FigureKind::TriAng ? sets : sets - 1;

        for (const std::uint64_t polls : pollsIn) {
            SCOPED_TRACE("figure " + std::to_string(number) + ", " + std::to_string(polls) +
                         " polls in");
            const RunResult watched = run(c.time, c.keys, target.firstPoll + polls);
            // The menu's first poll takes the kind, the next is the figure's.
            const RunResult atOnce =
                run(c.time, {{0, digitOf(target.kind)}}, 1 + polls, number - 1);
            ASSERT_FALSE(atOnce.starts.empty());
            EXPECT_EQ(atOnce.starts[0].randomState, target.randomState);
            EXPECT_TRUE(samePicture(*atOnce.screen, *watched.screen));
        }
    }
}

// Far into a run: the figures drawn one after another to figure 2500 and
// the jump to it give the same figure. And the sequence repeats only after
// a whole period of the generator, eight draws a figure: 2^21 figures.
TEST_F(FigurePassing, FarFiguresAndTheGeneratorsPeriod) {
    const TimeOfDay time{12, 0, 37, 0};
    constexpr std::uint64_t number = 2500;
    const std::uint64_t drawPassEnd = 1 + 360;
    for (const char digit : {'1', '3'}) {
        SCOPED_TRACE(std::string("kind ") + digit);
        const RunResult watched = run(time, {{0, digit}}, 1 + (number - 1) * figurePolls + 360);
        ASSERT_EQ(watched.starts.size(), number);
        const RunResult atOnce = run(time, {{0, digit}}, drawPassEnd, number - 1);
        EXPECT_TRUE(samePicture(*atOnce.screen, *watched.screen));
        EXPECT_GT(pixelsNotZero(*atOnce.screen), 0);
    }

    constexpr std::uint64_t periodInFigures = RandomSource::period / drawsPerFigure;
    ASSERT_EQ(periodInFigures, 2'097'152u);
    constexpr std::uint64_t billionth = 1'000'000'000;
    struct Pair {
        std::uint64_t number;
        std::uint64_t same;
    };
    for (const Pair& p : {Pair{number, number + periodInFigures}, Pair{1, 1 + 5 * periodInFigures},
                          Pair{(billionth - 1) % periodInFigures + 1, billionth}}) {
        SCOPED_TRACE("figures " + std::to_string(p.number) + " and " + std::to_string(p.same));
        const RunResult first = run(time, {{0, '2'}}, drawPassEnd, p.number - 1);
        const RunResult second = run(time, {{0, '2'}}, drawPassEnd, p.same - 1);
        EXPECT_EQ(first.starts.at(0).randomState, second.starts.at(0).randomState);
        EXPECT_TRUE(samePicture(*first.screen, *second.screen));
    }
    // Another start second seeds another place of the same cycle, a whole
    // number of figures on: second 37's first is second 0's 730913th.
    const RunResult second37 = run(time, {{0, '3'}}, drawPassEnd);
    const RunResult second0 = run({12, 0, 0, 0}, {{0, '3'}}, drawPassEnd, 730'912);
    EXPECT_TRUE(samePicture(*second37.screen, *second0.screen));

    // Within a period no two figures begin alike: the next one differs.
    const RunResult next = run(time, {{0, '2'}}, drawPassEnd, number);
    const RunResult here = run(time, {{0, '2'}}, drawPassEnd, number - 1);
    EXPECT_NE(next.starts.at(0).randomState, here.starts.at(0).randomState);
}

}  // namespace

}  // namespace linefigs
