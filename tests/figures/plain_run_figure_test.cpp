// A figure of any run, menu trips included, is brought back by the start
// time, its kind and the number plainRunFigure gives it: the plain run of
// that kind, shown from that figure, draws the same pictures poll for poll.

#include "host/figures/plain_run_figure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "host/launch/with_figure_skip.h"
#include "host/launch/with_kind_chooser.h"
#include "screen/picture.h"
#include "support/random_jump.h"
#include "support/random_source.h"
#include "tests/app/app_test_support.h"

namespace linefigs {

namespace {

using namespace apptest;

struct FigureStart {
    FigureKind kind;
    std::uint32_t randomState;
    std::uint64_t firstPoll;  // the poll after the figure's first step
};

// A scripted run that notes where each figure begins.
class WatchedPlatform final : public Platform {
  public:
    WatchedPlatform(Keyboard& keyboard, TimeOfDay time) : scripted_(keyboard, time) {}

    ScriptedPlatform& script() { return scripted_; }
    const std::vector<FigureStart>& starts() const { return starts_; }

    TimeOfDay timeOfDay() override { return scripted_.timeOfDay(); }
    bool beforePoll(PollPurpose purpose) override { return scripted_.beforePoll(purpose); }
    void figureBegins(FigureKind kind, std::uint32_t randomState) override {
        starts_.push_back({kind, randomState, scripted_.polls()});
    }

  private:
    ScriptedPlatform scripted_;
    std::vector<FigureStart> starts_;
};

std::vector<std::uint32_t> rgbOf(const Screen& screen) {
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(screen.width()) * Screen::height);
    renderRgb(screen, rgb);
    return rgb;
}

KindChoice kindChoiceOf(FigureKind kind) {
    switch (kind) {
        case FigureKind::Line:
            return KindChoice::Line;
        case FigureKind::Angle:
            return KindChoice::Angle;
        case FigureKind::TriAng:
            return KindChoice::TriAng;
    }
    return KindChoice::Menu;
}

struct ScriptedKeyAt {
    std::uint64_t poll;
    char key;  // 'e' for Esc
};

struct Case {
    const char* name;
    TimeOfDay start;
    std::vector<ScriptedKeyAt> keys;
    std::size_t figure;  // which figure of the run to bring back, 0-based
};

// Figures are 1522 polls: 361 drawing steps, a pause of 400, 361 erasing
// steps, a pause of 400; the menu's first poll is 0.
const Case cases[] = {
    {"a plain TriAng run", {12, 0, 37, 0}, {{0, '3'}}, 3},
    {"Line, then the menu during figure 2, then TriAng",
     {12, 0, 37, 0},
     {{0, '1'}, {1600, 'e'}, {1601, '3'}},
     2},
    {"TriAng, Esc in its closing pause, then Angle",
     {12, 0, 0, 0},
     {{0, '3'}, {1500, 'e'}, {1501, '2'}},
     2},
    {"Angle, the menu in its first pause, then Line",
     {12, 0, 59, 50},
     {{0, '2'}, {500, 'e'}, {501, '1'}},
     3},
};

TEST(FigureLink, AFigureOfAnyRunIsTheSameFigureOfAPlainRunOfItsKind) {
    ScratchDirectory directory;
    directory.write("str4.DAT", coordinateFileText(fixtureCoordinates()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The run as it was watched, to find where its figures begin.
        auto watch = [&c](std::uint64_t stopAt, std::vector<FigureStart>* starts) {
            Keyboard keyboard;
            WatchedPlatform platform(keyboard, c.start);
            for (const ScriptedKeyAt& k : c.keys)
                platform.script().key(k.poll, k.key == 'e' ? escKey : ch(k.key));
            platform.script().stopAt = stopAt;
            const auto screen = std::make_unique<Screen>(80);
            runProgram(platform, *screen, keyboard);
            if (starts != nullptr) *starts = platform.starts();
            return rgbOf(*screen);
        };
        std::vector<FigureStart> starts;
        watch(1522 * 6, &starts);
        ASSERT_GT(starts.size(), c.figure);
        const FigureStart& target = starts[c.figure];
        const std::optional<std::uint32_t> number =
            plainRunFigure(target.kind, target.randomState, c.start);
        ASSERT_TRUE(number);
        if (c.keys.size() == 1) {
            EXPECT_EQ(*number, c.figure + 1) << "a plain run's own count";
        }

        for (const std::uint64_t polls : {0u, 360u, 761u, 1200u}) {
            SCOPED_TRACE("polls " + std::to_string(polls));
            const std::vector<std::uint32_t> watched = watch(target.firstPoll + polls, nullptr);

            HostOptions options;
            options.backend = BackendKind::Headless;
            options.startTime = c.start;
            options.polls = polls;
            options.kind = kindChoiceOf(target.kind);
            Keyboard keyboard;
            const auto screen = std::make_unique<Screen>(80);
            const std::unique_ptr<Backend> backend = withKindChooser(
                withFigureSkip(makeHeadlessBackend(options, *screen, keyboard), keyboard, *number),
                keyboard, options.kind, false, 0);
            const ProgramEnd end = runProgram(*backend, *screen, keyboard);
            EXPECT_EQ(end.kind, EndKind::Stopped);
            EXPECT_TRUE(rgbOf(*screen) == watched) << "figure " << *number << " of the plain run";
        }
    }
}

TEST(FigureLink, NumbersRepeatWithTheGeneratorAndCountFromTheOneAskedFor) {
    const TimeOfDay start{12, 0, 37, 0};
    RandomSource random;
    random.seed(37);
    const std::uint32_t seeded = random.state();
    constexpr std::uint32_t period = figuresPerPeriod;
    static_assert(period == 2'097'152);
    // Partway through a set of eight: no figure begins there.
    random.next();
    EXPECT_FALSE(plainRunFigure(FigureKind::Line, random.state(), start));
    EXPECT_FALSE(plainRunFigure(FigureKind::TriAng, random.state(), start));
    // The seed itself is where the sets of a whole period end.
    EXPECT_EQ(plainRunFigure(FigureKind::TriAng, seeded, start), period);
    EXPECT_EQ(plainRunFigure(FigureKind::Line, seeded, start), period - 1);
    // A Line run's first figure is drawn with its second set; its first is
    // the dispatch's, which a Line run draws with only a period later.
    const std::uint32_t oneSet = stateAfter(seeded, 8);
    EXPECT_EQ(plainRunFigure(FigureKind::TriAng, oneSet, start), 1u);
    EXPECT_EQ(plainRunFigure(FigureKind::Angle, oneSet, start), period);
    EXPECT_EQ(plainRunFigure(FigureKind::Angle, stateAfter(seeded, 16), start), 1u);
    // The seed is the seconds rounded: 12:00:36.50 seeds as 37 does.
    EXPECT_EQ(plainRunFigure(FigureKind::TriAng, oneSet, {12, 0, 36, 50}), 1u);
    // Another second reaches the same state only figures and figures later.
    EXPECT_GT(plainRunFigure(FigureKind::TriAng, oneSet, {12, 0, 36, 49}).value_or(0), 1000u);

    // Far figures, found at once, and counted from the number asked for.
    const std::uint32_t millionth = stateAfter(seeded, 8ull * 1'000'000);
    EXPECT_EQ(plainRunFigure(FigureKind::TriAng, millionth, start), 1'000'000u);
    EXPECT_EQ(plainRunFigure(FigureKind::Line, millionth, start), 999'999u);
    const std::uint32_t billionth = stateAfter(seeded, 8ull * 1'000'000'000);
    EXPECT_EQ(plainRunFigure(FigureKind::TriAng, billionth, start, 1'000'000'000), 1'000'000'000u);
    EXPECT_EQ(plainRunFigure(FigureKind::TriAng, billionth, start, 999'999'999), 1'000'000'000u);
    EXPECT_EQ(plainRunFigure(FigureKind::TriAng, billionth, start),
              (1'000'000'000 - 1) % period + 1);
    EXPECT_EQ(plainRunFigure(FigureKind::TriAng, oneSet, start, 2), 1 + period);
    EXPECT_EQ(plainRunFigure(FigureKind::TriAng, oneSet, start, 1 + period), 1 + period);
    EXPECT_EQ(plainRunFigure(FigureKind::TriAng, oneSet, start, 2 + period), 1 + 2 * period);
}

}  // namespace

}  // namespace linefigs
