#include "host/web/web_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "host/backend.h"
#include "host/figures/figure_identity.h"
#include "host/figures/figure_start.h"
#include "host/launch/with_figure_skip.h"
#include "host/launch/with_kind_chooser.h"
#include "host/web/web_session.h"
#include "screen/picture.h"
#include "screen/screen.h"
#include "support/keyboard.h"
#include "tests/web/fake_page.h"

namespace linefigs {

namespace {

// Runs from the bundled data's folder, as the page does from its own.
class WebBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fakePage() = FakePage{};
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(LINEFIGS_SOURCE_DIR) / "data");
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    static PageOptions scripted(std::uint64_t polls, std::vector<ScriptedKey> keys) {
        PageOptions options;
        options.host.startTime = TimeOfDay{12, 0, 37, 0};
        options.host.polls = polls;
        options.host.keys = std::move(keys);
        return options;
    }

  private:
    std::filesystem::path previous_;
};

ScriptedKey key(std::uint64_t poll, std::uint8_t character) {
    return {poll, {character, 0}, false};
}

TEST_F(WebBackendTest, AScriptedRunDrawsWhatTheHeadlessRunDraws) {
    const std::vector<ScriptedKey> keys = {key(0, '2'), key(100, 27), key(101, '3'), key(300, ' '),
                                           key(350, ' ')};
    WebSession session(scripted(700, keys));
    auto webScreen = std::make_unique<Screen>(80);
    Keyboard webKeyboard;
    WebBackend web(session, *webScreen, webKeyboard);
    const ProgramEnd webEnd = runProgram(web, *webScreen, webKeyboard);
    EXPECT_EQ(webEnd.kind, EndKind::Stopped);
    EXPECT_TRUE(web.pollsDone());
    // It gave the browser turns by timers alone, never waiting for a frame or an event.
    EXPECT_EQ(fakePage().frames, 0);
    EXPECT_EQ(fakePage().wakeWaits, 0);

    HostOptions options = session.options.host;
    auto screen = std::make_unique<Screen>(80);
    Keyboard keyboard;
    const std::unique_ptr<Backend> headless = makeHeadlessBackend(options, *screen, keyboard);
    runProgram(*headless, *screen, keyboard);
    ASSERT_EQ(webScreen->width(), screen->width());
    EXPECT_TRUE(std::equal(webScreen->pixels(), webScreen->pixels() + 320 * 200, screen->pixels()));
    EXPECT_EQ(webScreen->colourSelect(), screen->colourSelect());
}

TEST_F(WebBackendTest, AWaitSleepsUntilThePageHasAKey) {
    PageOptions options;
    options.host.speed = 0;  // unpaced, so no animation frames are needed
    WebSession session(options);
    auto screen = std::make_unique<Screen>(80);
    Keyboard keyboard;
    WebBackend web(session, *screen, keyboard);
    int wait = 0;
    fakePage().onWait = [&] {
        // The page's key events: nothing at the first wait, then Esc, which
        // ends the program at the menu.
        if (fakePage().wakeWaits == 2) keyboard.push({27, 0});
        ++wait;
    };
    const ProgramEnd end = runProgram(web, *screen, keyboard);
    EXPECT_EQ(end.kind, EndKind::Normal);
    EXPECT_EQ(fakePage().wakeWaits, 2);
    ASSERT_FALSE(fakePage().states.empty());
    EXPECT_EQ(fakePage().states.back(), "waiting");
    // The menu was on the page before the first wait.
    EXPECT_GE(fakePage().shows, 2);
}

TEST_F(WebBackendTest, ARestartStopsTheRunAtItsNextPoll) {
    // At the menu's wait, and while drawing unpaced without end, where the
    // page gets its turn once a frame's work is done.
    for (const bool drawing : {false, true}) {
        fakePage() = FakePage{};
        PageOptions options;
        options.host.speed = 0;
        WebSession session(options);
        auto screen = std::make_unique<Screen>(80);
        Keyboard keyboard;
        WebBackend web(session, *screen, keyboard);
        if (drawing) keyboard.push({'1', 0});
        // A turn by timer (a slow start-up may take one) is no page event.
        fakePage().onWait = [&] {
            if (fakePage().frames + fakePage().wakeWaits > 0) session.restartRequested = true;
        };
        const ProgramEnd end = runProgram(web, *screen, keyboard);
        EXPECT_EQ(end.kind, EndKind::Stopped) << drawing;
        EXPECT_FALSE(web.pollsDone()) << drawing;
        EXPECT_EQ(fakePage().frames, drawing ? 1 : 0) << drawing;
        EXPECT_EQ(fakePage().wakeWaits, drawing ? 0 : 1) << drawing;
    }
}

// At the normal pace on a 60 Hz display the program takes every third
// frame, runs the steps due and shows them in that same frame, so the
// picture is never more than a frame behind and the browser composites a
// third of the frames.
// Paced drawing at `presentRate` (0: every frame) is shown every
// `framesApart` frames of a 60 Hz display, each time as it is then.
void expectPacedDrawingShown(double presentRate, int framesApart) {
    using Clock = std::chrono::steady_clock;
    PageOptions options;
    options.host.startTime = TimeOfDay{12, 0, 37, 0};
    if (presentRate > 0) options.host.presentRate = presentRate;
    WebSession session(options);
    auto screen = std::make_unique<Screen>(80);
    Keyboard keyboard;
    WebBackend web(session, *screen, keyboard);
    fakePage().displayHz = 60;
    const auto drawFor = std::chrono::milliseconds(600);
    Clock::time_point drawingFrom{};
    Clock::time_point turnFrom{};
    int framesDrawing = 0;
    int framesCompared = 0;
    int framesBehind = 0;
    std::uint64_t pollsAtStart = 0;
    fakePage().onWait = [&] {
        const auto now = Clock::now();
        if (fakePage().wakeWaits == 1 && drawingFrom == Clock::time_point{}) {
            keyboard.push({'3', 0});  // TriAng, from the menu
            drawingFrom = now;
            pollsAtStart = session.polls;
        } else if (drawingFrom != Clock::time_point{}) {
            ++framesDrawing;
            // A turn that ran past its budget of work yields at once and is
            // shown in a later frame.
            if (now - turnFrom < std::chrono::milliseconds(11)) {
                ++framesCompared;
                if (fakePage().rgba != freshRgba(*screen)) ++framesBehind;
            }
            if (now - drawingFrom >= drawFor) session.restartRequested = true;
        }
        turnFrom = Clock::now();
    };
    std::size_t showsBefore = 0;
    fakePage().onWait = [&, watch = fakePage().onWait] {
        if (drawingFrom == Clock::time_point{}) showsBefore = fakePage().shownInFrames.size();
        watch();
    };
    runProgram(web, *screen, keyboard);
    const double seconds = std::chrono::duration<double>(Clock::now() - drawingFrom).count();
    ASSERT_GT(framesDrawing, 0);
    EXPECT_EQ(framesBehind, 0) << "of " << framesCompared << " turns compared";
    // A loaded machine only makes turns rarer.
    EXPECT_LE(framesDrawing, 60 * seconds / framesApart + 2) << seconds << " s";
    EXPECT_GT(session.polls - pollsAtStart, 10u) << "the figure did not go on";
    // A stall now and then does not move the median.
    const std::vector<long>& shown = fakePage().shownInFrames;
    ASSERT_GT(shown.size(), showsBefore + 4);
    std::vector<long> gaps;
    for (std::size_t i = showsBefore + 1; i < shown.size(); ++i)
        gaps.push_back(shown[i] - shown[i - 1]);
    const auto middle = gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2);
    std::nth_element(gaps.begin(), middle, gaps.end());
    EXPECT_EQ(*middle, framesApart) << "frames between presents";
}

TEST_F(WebBackendTest, PacedDrawingIsShownAtEveryFrameByDefault) {
    expectPacedDrawingShown(0, 1);
}

TEST_F(WebBackendTest, PacedDrawingAtTwentyASecondIsShownEveryThirdFrame) {
    expectPacedDrawingShown(20, 3);
}

// Items that are not numbers load as 0 and are told in the page's status
// line in plain words while the program runs.
TEST_F(WebBackendTest, ItemsThatAreNotNumbersAreToldInTheStatusLine) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("linefigs-web-words-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "str4.DAT", std::ios::binary);
        for (int i = 0; i < 360; ++i)
            out << "foo,bar,baz,qux\r\n";
    }
    std::filesystem::current_path(folder);
    WebSession session{PageOptions{}};
    auto screen = std::make_unique<Screen>(80);
    Keyboard keyboard;
    WebBackend web(session, *screen, keyboard);
    // Esc at the menu's wait ends the run.
    fakePage().onWait = [&] { keyboard.push({27, 0}); };
    runProgram(web, *screen, keyboard);
    std::filesystem::current_path(std::filesystem::path(LINEFIGS_SOURCE_DIR) / "data");
    std::filesystem::remove_all(folder);
    const std::string words =
        "str4.DAT: 1440 items are not numbers; the first, \"foo\" at line 1, column 1, reads as 0";
    EXPECT_NE(std::find(fakePage().messages.begin(), fakePage().messages.end(), words),
              fakePage().messages.end())
        << "the status line never told the items that are not numbers";
}

// figure=: the canvas shows how far the skip has come while the figures before
// that one are drawn unseen; the page's keys meanwhile never reach the
// program, but Esc leaves the skip for the menu.
// The address's figure= opens at once, as the page's runs begin: no note
// of a skip, the figure named by the number asked for, and the picture the
// figures before it drawn unseen lead to.
TEST_F(WebBackendTest, FigureNOpensAtOnceOnThePictureTheFiguresBeforeItLeadTo) {
    struct Run {
        std::unique_ptr<Screen> screen = std::make_unique<Screen>(80);
        std::vector<std::string> descriptions;
    };
    auto run = [](std::uint32_t figure) {
        fakePage() = FakePage{};
        PageOptions options = scripted(300, {});
        options.host.kind = KindChoice::TriAng;
        options.host.figure = figure;
        WebSession session(options);
        Run result;
        Keyboard keyboard;
        WebBackend web(session, *result.screen, keyboard);
        session.keyboard = &keyboard;
        EXPECT_EQ(
            runProgram(web, *result.screen, keyboard, {}, figureStart(options.host).figuresPassed)
                .kind,
            EndKind::Stopped);
        result.descriptions = fakePage().descriptions;
        return result;
    };
    for (const std::uint32_t figure : {3000u, 1'000'000'000u}) {
        SCOPED_TRACE(figure);
        const Run opened = run(figure);
        ASSERT_FALSE(opened.descriptions.empty());
        EXPECT_EQ(opened.descriptions.back(),
                  "TriAng figure " + std::to_string(figure) + " (started 12:00:37) being drawn");
        for (const std::string& words : opened.descriptions)
            EXPECT_NE(words.rfind("Skipping", 0), 0u) << words;
        if (figure != 3000) continue;
        // The same poll of the figure reached by drawing the 2999 before it.
        HostOptions options = scripted(300, {}).host;
        options.kind = KindChoice::TriAng;
        auto screen = std::make_unique<Screen>(80);
        Keyboard keyboard;
        const std::unique_ptr<Backend> drawn = withKindChooser(
            withFigureSkip(makeHeadlessBackend(options, *screen, keyboard), keyboard, figure),
            keyboard, options.kind, false, 0);
        runProgram(*drawn, *screen, keyboard);
        EXPECT_TRUE(std::equal(opened.screen->pixels(), opened.screen->pixels() + 320 * 200,
                               screen->pixels()));
        EXPECT_EQ(opened.screen->colourSelect(), screen->colourSelect());
    }
}

// What Save PNG and Save SVG say of their picture comes from the figure on
// show as the session follows it: the figure's number and its polls so far,
// none at the menu, kept after the run for a save. (The native program's
// --screenshot of each run names the same.)
TEST_F(WebBackendTest, TheSessionFollowsTheFigureOnShowForThePicturesText) {
    struct Case {
        const char* what;
        std::vector<ScriptedKey> keys;
        std::uint64_t polls;
        std::optional<std::uint32_t> figure;  // opened at
        std::optional<FigureKind> kind;       // nullopt: none on show
        std::uint64_t number;
        std::uint32_t pollsIn;
    };
    const std::vector<Case> cases = {
        {"TriAng chosen at the menu", {key(0, '3')}, 862, {}, FigureKind::TriAng, 1, 861},
        {"the second Line figure", {key(0, '1')}, 1 + 1522 + 100, {}, FigureKind::Line, 2, 100},
        {"a freeze counts for nothing",
         {key(0, '2'), key(50, ' '), key(51, ' ')},
         362,
         {},
         FigureKind::Angle,
         1,
         360},
        // The menu is passed unseen: every poll is the figure's.
        {"opened at figure 5", {}, 300, 5u, FigureKind::TriAng, 5, 300},
        {"back at the menu", {key(0, '1'), key(100, 27)}, 200, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakePage() = FakePage{};
        PageOptions options = scripted(c.polls, c.keys);
        if (c.figure) {
            options.host.kind = KindChoice::TriAng;
            options.host.figure = *c.figure;
        }
        // The screen outlives the session, whose strokes may watch it.
        auto screen = std::make_unique<Screen>(80);
        Keyboard keyboard;
        WebSession session(options);
        {
            WebBackend web(session, *screen, keyboard);
            session.keyboard = &keyboard;
            runProgram(web, *screen, keyboard, {}, figureStart(options.host).figuresPassed);
        }
        ASSERT_TRUE(session.onShow);
        const std::optional<FigureIdentity> shown = session.onShow->identity();
        ASSERT_EQ(shown.has_value(), c.kind.has_value());
        if (!shown) continue;
        EXPECT_EQ(shown->kind, *c.kind);
        EXPECT_EQ(shown->figure, c.number);
        EXPECT_EQ(shown->pollsIn, c.pollsIn);
        EXPECT_EQ(startTimeText(shown->startTime), "12:00:37");
        EXPECT_TRUE(shown->data.name.empty()) << "the bundled data";
    }
}

// A figure opened at once keeps, for Save SVG, the strokes a run that
// watched every figure kept.
TEST_F(WebBackendTest, AFigureOpenedAtOnceKeepsTheStrokesAWatchedRunKeeps) {
    auto strokesAt = [](std::optional<std::uint32_t> figure, std::uint64_t polls) {
        PageOptions options = scripted(polls, {});
        options.host.kind = KindChoice::TriAng;
        options.host.figure = figure;
        // The screen outlives the session, whose strokes watch it.
        auto screen = std::make_unique<Screen>(80);
        WebSession session(options);
        session.strokes = std::make_unique<StrokeRecorder>(*screen);
        Keyboard keyboard;
        WebBackend web(session, *screen, keyboard);
        runProgram(web, *screen, keyboard, {}, figureStart(options.host).figuresPassed);
        EXPECT_TRUE(session.strokes) << "no strokes after the run";
        return session.strokes ? std::make_pair(session.strokes->base(), session.strokes->strokes())
                               : std::make_pair(std::vector<std::uint8_t>{}, std::vector<Stroke>{});
    };
    // A figure is 1522 polls, and the menu's first poll is 0: figure 5 of
    // the watched run begins before poll 1 + 4 x 1522.
    for (const std::uint64_t polls : {0u, 500u, 1300u}) {
        SCOPED_TRACE(polls);
        const auto skipped = strokesAt(5, polls);
        EXPECT_FALSE(skipped.second.empty());
        EXPECT_TRUE(skipped == strokesAt(std::nullopt, 1 + 4 * 1522 + polls));
    }
}

}  // namespace

}  // namespace linefigs
