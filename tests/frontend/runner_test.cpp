// The runner's rules, once for every front end: on a fake display of 60
// frames a second with a clock of its own, so that what is presented when is
// exact and no case depends on how loaded the machine is.
#include "host/frontend/runner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "host/figures/figure_skip.h"
#include "host/figures/plain_run_figure.h"
#include "screen/screen.h"
#include "support/keyboard.h"
#include "support/random_source.h"
#include "tests/common/gif_decoding.h"

namespace linefigs {
namespace {

using Clock = FrontEnd::Clock;
using std::chrono::milliseconds;

constexpr auto displayFrame = std::chrono::nanoseconds(16'666'667);
const Clock::time_point startTime = Clock::time_point(std::chrono::hours(1000));

struct Shown {
    Clock::time_point at;
    std::vector<std::uint8_t> pixels;  // colour numbers, as on show
    bool whole = false;
    bool runScreen = false;  // the run's screen, not the skip's note
};

// A display that takes no time: a wait moves its clock to the deadline, or to
// the next key or close the test has arranged, whichever comes first.
class FakeDisplay final : public FrontEnd {
  public:
    explicit FakeDisplay(const Screen& run) : run_(run) {}

    struct Event {
        Clock::time_point at;
        Key key;
        bool close = false;
    };

    void connect(FrontEndHost& host) override { host_ = &host; }
    void present(const Screen& screen, bool whole) override {
        const std::uint8_t* pixels = screen.pixels();
        shown.push_back(
            {now_, std::vector<std::uint8_t>(pixels, pixels + screen.width() * Screen::height),
             whole, &screen == &run_});
        redraw = false;
    }
    void fetchEvents() override {
        while (!events.empty() && events.front().at <= now_) {
            if (events.front().close) {
                closed_ = true;
            } else {
                host_->keys().push(events.front().key);
            }
            events.erase(events.begin());
        }
    }
    void waitUntil(Clock::time_point deadline) override {
        ++waits;
        Clock::time_point wake = deadline;
        if (!events.empty()) wake = std::min(wake, events.front().at);
        now_ = std::max(now_, wake);
        fetchEvents();
    }
    Clock::time_point now() const override { return now_; }
    Clock::duration framePeriod() const override { return displayFrame; }
    bool closed() const override { return closed_; }
    bool redrawWanted() const override { return redraw; }
    void setTitle(const std::string& title) override { titles.push_back(title); }
    int finish(const ProgramEnd& /*end*/, int status) override {
        finished = true;
        return status;
    }

    void pass(Clock::duration time) { now_ += time; }

    std::vector<Shown> shown;
    std::vector<Event> events;  // in time order
    std::vector<std::string> titles;
    bool redraw = false;
    int waits = 0;
    bool finished = false;

  private:
    const Screen& run_;
    FrontEndHost* host_ = nullptr;
    Clock::time_point now_ = startTime;
    bool closed_ = false;
};

std::filesystem::path scratchFile(const std::string& name) {
    std::random_device entropy;
    return std::filesystem::temp_directory_path() /
           ("linefigs-runner-" + std::to_string(entropy()) + "-" + name);
}

struct PacedRun {
    explicit PacedRun(HostOptions o, double presentsPerSecond = 0) : options(std::move(o)) {
        screen.setMode(1, 0);
        RunnerSettings settings;
        settings.drawingPresentsPerSecond = presentsPerSecond;
        backend = makeRunner(options, screen, keyboard, settings, [this] {
            auto made = std::make_unique<FakeDisplay>(screen);
            display = made.get();
            return made;
        });
    }

    // One drawing step: a line of its own, then the poll after it.
    bool step(int i) {
        screen.plot(static_cast<std::int16_t>(i % 320), 0, 1);
        screen.lineTo(static_cast<std::int16_t>((i * 7) % 320), 199,
                      static_cast<std::int16_t>(1 + i % 3));
        return backend->beforePoll(PollPurpose::DrawingStep);
    }
    std::vector<std::uint8_t> pixels() const {
        return {screen.pixels(), screen.pixels() + screen.width() * Screen::height};
    }
    Clock::duration since(Clock::time_point at) const { return display->now() - at; }

    HostOptions options;
    Screen screen;
    Keyboard keyboard;
    FakeDisplay* display = nullptr;
    std::unique_ptr<Backend> backend;
};

HostOptions pacedOptions() {
    HostOptions options;
    options.startTime = TimeOfDay{12, 0, 0, 0};
    return options;
}

struct RateCase {
    const char* name;
    double presentsPerSecond;  // 0: every display frame
    int atMost;                // presents in the two seconds of drawing
    int atLeast;
    int wakesAtMost;  // steps between two presents share a wake
};
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class PresentRate : public testing::TestWithParam<RateCase> {};

// Two seconds of drawing at the normal pace: the rate sets how many presents
// it gets, never the pace of the drawing, and each present holds the screen
// as the last step left it.
TEST_P(PresentRate, BoundsThePresentsButNeitherThePaceNorWhatIsShown) {
    const RateCase& c = GetParam();
    PacedRun run(pacedOptions(), c.presentsPerSecond);
    ASSERT_EQ(run.display->shown.size(), 1U) << "the start is presented at once";
    const Clock::time_point begin = run.display->now();
    std::vector<std::vector<std::uint8_t>> afterStep;
    std::vector<std::size_t> stepOfPresent;
    for (int i = 0; i < 120; ++i) {
        const std::size_t before = run.display->shown.size();
        afterStep.emplace_back();
        ASSERT_TRUE(run.step(i));
        afterStep.back() = run.pixels();
        // A present made during this poll shows this step's screen.
        for (std::size_t p = before; p < run.display->shown.size(); ++p)
            stepOfPresent.push_back(static_cast<std::size_t>(i));
    }
    const auto drawing = run.since(begin);
    EXPECT_GE(drawing, milliseconds(1990));
    EXPECT_LE(drawing, milliseconds(2000) + displayFrame * 3) << "the rate slowed the drawing";
    EXPECT_LE(run.display->waits, c.wakesAtMost);

    const std::vector<Shown>& shown = run.display->shown;
    const int presents = static_cast<int>(shown.size()) - 1;
    EXPECT_LE(presents, c.atMost);
    EXPECT_GE(presents, c.atLeast);
    for (std::size_t p = 1; p < shown.size(); ++p) {
        EXPECT_EQ(shown[p].pixels, afterStep[stepOfPresent[p - 1]]) << "present " << p;
        // On the display's frames: at least one apart.
        EXPECT_GE(shown[p].at - shown[p - 1].at, displayFrame / 2) << "present " << p;
    }
    // What the last steps drew is shown at the next frame once the program waits.
    ASSERT_TRUE(run.backend->beforePoll(PollPurpose::Waiting));
    EXPECT_EQ(run.display->shown.back().pixels, run.pixels());
}

INSTANTIATE_TEST_SUITE_P(Rates, PresentRate,
                         testing::Values(RateCase{"EveryDisplayFrame", 0, 120, 110, 121},
                                         RateCase{"TwentyASecond", 20, 40, 38, 42},
                                         RateCase{"OneASecond", 1, 2, 1, 42}),
                         [](const testing::TestParamInfo<RateCase>& info) {
                             return info.param.name;
                         });

TEST(Runner, AKeyOrARedrawIsShownAtTheNextFrameNotTheDrawingsGrid) {
    PacedRun run(pacedOptions(), 1);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(run.step(i));
    // The freeze: a key arrives, and the program then waits.
    run.display->events.push_back({run.display->now() + milliseconds(5), Key{' ', 0}});
    const std::size_t before = run.display->shown.size();
    const Clock::time_point asked = run.display->now();
    ASSERT_TRUE(run.backend->beforePoll(PollPurpose::Waiting));
    ASSERT_GT(run.display->shown.size(), before);
    EXPECT_LE(run.display->shown.back().at - asked, displayFrame * 2);
    EXPECT_EQ(run.display->shown.back().pixels, run.pixels());
    EXPECT_EQ(run.keyboard.waiting(), 1U);
    EXPECT_FALSE(run.keyboard.poll().empty());

    // The window system asks for a repaint with nothing changed: a whole one.
    run.display->redraw = true;
    ASSERT_TRUE(run.backend->beforePoll(PollPurpose::Waiting));
    EXPECT_TRUE(run.display->shown.back().whole);
    EXPECT_FALSE(run.display->redraw);
}

TEST(Runner, AWaitWithNothingToDoSleepsInLongSpellsAndNothingIsPresentedTwice) {
    PacedRun run(pacedOptions());
    const std::size_t before = run.display->shown.size();
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(run.backend->beforePoll(PollPurpose::Waiting));
    EXPECT_EQ(run.display->shown.size(), before);
    // A spell of 100 ms a poll: ten a second, so that a signal is seen soon.
    EXPECT_GE(run.since(startTime), milliseconds(1900));
    EXPECT_LE(run.display->waits, 20);
}

// What a skip to a figure shows: the note, whole, and never the figures drawn
// unseen; keys typed meanwhile are the skip's; then the run's screen, whole.
TEST(Runner, TheSkipShowsItsNoteAndThenTheRunsScreenWhole) {
    PacedRun run(pacedOptions());
    Keyboard typed;
    run.display->events.push_back({run.display->now() + milliseconds(1), Key{'x', 0}});
    for (std::uint32_t begun = 0; begun < 50; ++begun) {
        run.screen.lineTo(static_cast<std::int16_t>(begun), 100, 2);
        run.display->pass(milliseconds(2));
        ASSERT_TRUE(run.backend->whileUnseen({100, begun}, typed));
    }
    EXPECT_EQ(typed.waiting(), 1U) << "a key typed during the skip is the skip's";
    EXPECT_EQ(run.keyboard.waiting(), 0U);
    std::size_t notes = 0;
    for (std::size_t p = 1; p < run.display->shown.size(); ++p) {
        const Shown& s = run.display->shown[p];
        EXPECT_FALSE(s.runScreen) << "present " << p << " showed the figures drawn unseen";
        EXPECT_TRUE(s.whole);
        ++notes;
    }
    EXPECT_GT(notes, 0U);
    EXPECT_LE(notes, 51U) << "the note is presented only when it changes";

    ASSERT_TRUE(run.step(0));
    ASSERT_TRUE(run.backend->beforePoll(PollPurpose::Waiting));
    const Shown& after = run.display->shown.back();
    EXPECT_TRUE(after.runScreen);
    EXPECT_EQ(after.pixels, run.pixels());
    bool wholeAfterSkip = false;
    for (const Shown& s : run.display->shown)
        wholeAfterSkip = wholeAfterSkip || (s.runScreen && s.whole && s.at > startTime);
    EXPECT_TRUE(wholeAfterSkip) << "the run's screen came back over the note in part only";
}

TEST(Runner, AClosePollsNoMoreEvenDuringASkip) {
    PacedRun run(pacedOptions());
    Keyboard typed;
    run.display->events.push_back({run.display->now() + milliseconds(30), {}, true});
    int unseen = 0;
    while (run.backend->whileUnseen({1000, static_cast<std::uint32_t>(unseen)}, typed)) {
        run.display->pass(milliseconds(10));
        ASSERT_LT(++unseen, 100) << "the close was never seen";
    }
    EXPECT_LE(unseen, 4);
    EXPECT_FALSE(run.backend->beforePoll(PollPurpose::DrawingStep));
    EXPECT_EQ(run.backend->finish({EndKind::Stopped, {}, {}}), 0);
    EXPECT_TRUE(run.display->finished);
}

// The title names the figure on show, frozen or not, and gives way to a
// notice for a while; at the menu it is the program's name alone.
TEST(Runner, TheTitleNamesTheFigureOnShow) {
    HostOptions options = pacedOptions();
    options.startTime = TimeOfDay{12, 0, 37, 0};
    PacedRun run(options);
    run.backend->timeOfDay();
    EXPECT_EQ(run.display->titles.back(), "linefigs");
    // The state a TriAng run's first figure begins with: the seed, and one set of eight draws.
    RandomSource random;
    random.seed(37);
    for (int draw = 0; draw < 8; ++draw)
        random.next();
    ASSERT_EQ(plainRunFigure(FigureKind::TriAng, random.state(), *options.startTime), 1U);
    run.backend->figureBegins(FigureKind::TriAng, random.state());
    ASSERT_TRUE(run.step(0));
    EXPECT_EQ(run.display->titles.back(), "linefigs: TriAng figure 1 (started 12:00:37)");
    ASSERT_TRUE(run.backend->beforePoll(PollPurpose::Waiting));
    EXPECT_EQ(run.display->titles.back(), "linefigs: TriAng figure 1 (started 12:00:37), frozen");
    ASSERT_TRUE(run.step(1));
    EXPECT_EQ(run.display->titles.back(), "linefigs: TriAng figure 1 (started 12:00:37)");

    // Esc: the menu is on the text screen.
    run.screen.setMode(0, 0);
    ASSERT_TRUE(run.backend->beforePoll(PollPurpose::Waiting));
    EXPECT_EQ(run.display->titles.back(), "linefigs");
    const std::size_t titles = run.display->titles.size();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(run.backend->beforePoll(PollPurpose::Waiting));
    EXPECT_EQ(run.display->titles.size(), titles) << "the same title was set again";
}

struct RecordingCase {
    const char* name;
    bool endDuringSkip;
};
void PrintTo(const RecordingCase& c, std::ostream* os) {
    *os << c.name;
}
class RunnerRecording : public testing::TestWithParam<RecordingCase> {};

// A recording begins with the first present and ends with what was on show
// at the end, each frame lasting the time it was in view.
TEST_P(RunnerRecording, HoldsWhatWasShownForAsLongAsItWas) {
    const RecordingCase& c = GetParam();
    HostOptions options = pacedOptions();
    options.record = scratchFile("run.gif").string();
    std::vector<std::uint8_t> lastShownRun;
    {
        PacedRun run(options);
        for (int i = 0; i < 60; ++i)
            ASSERT_TRUE(run.step(i));
        ASSERT_TRUE(run.backend->beforePoll(PollPurpose::Waiting));
        lastShownRun = run.display->shown.back().pixels;
        Keyboard typed;
        if (c.endDuringSkip) {
            for (std::uint32_t begun = 0; begun < 5; ++begun) {
                run.screen.lineTo(0, static_cast<std::int16_t>(begun * 10), 3);
                ASSERT_TRUE(run.backend->whileUnseen({10, begun}, typed));
                run.display->pass(milliseconds(100));
            }
        } else {
            run.display->pass(milliseconds(500));
        }
        EXPECT_FALSE(std::filesystem::exists(options.record))
            << "the GIF stood there before the end";
        EXPECT_EQ(run.backend->finish({EndKind::Stopped, {}, {}}), 0);
    }
    const DecodedGif gif = decodeGif(options.record);
    std::filesystem::remove(options.record);
    ASSERT_TRUE(gif.valid) << gif.error;
    ASSERT_GE(gif.frames.size(), 10U);
    int centiseconds = 0;
    for (const DecodedFrame& frame : gif.frames)
        centiseconds += frame.delay;
    // A second of drawing, a poll's wait, and half a second of what came after.
    EXPECT_NEAR(centiseconds, 160, 4);
    // The frame on show just after the drawing, and the last one.
    const DecodedFrame* afterDrawing = nullptr;
    int time = 0;
    for (const DecodedFrame& frame : gif.frames) {
        time += frame.delay;
        if (time > 105 && afterDrawing == nullptr) afterDrawing = &frame;
    }
    ASSERT_NE(afterDrawing, nullptr);
    const DecodedFrame& last = gif.frames.back();
    EXPECT_EQ(last.canvas != afterDrawing->canvas, c.endDuringSkip)
        << "the end did not keep what was on show";
    // Neither the figures drawn unseen, in colour 3, nor the run's last screen lasts the skip.
    EXPECT_GE(last.delay, c.endDuringSkip ? 9 : 50);
}

INSTANTIATE_TEST_SUITE_P(Ends, RunnerRecording,
                         testing::Values(RecordingCase{"AtTheEndOfTheRun", false},
                                         RecordingCase{"DuringASkip", true}),
                         [](const testing::TestParamInfo<RecordingCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace linefigs
