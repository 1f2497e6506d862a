// --figure N: the figures before the N-th run unseen, and meanwhile the front
// end is still asked to answer its platform, so that a close or Esc takes
// effect during the skip and not only once the figure is reached.

#include "host/launch/with_figure_skip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "host/figures/figure_skip.h"
#include "host/launch/with_kind_chooser.h"
#include "screen/picture.h"
#include "tests/app/app_test_support.h"

namespace linefigs {

namespace {

using namespace apptest;

constexpr std::uint32_t target = 300;

// A front end that answers the skip as the test asks: at the `typeAt`-th
// call of whileUnseen it types `typing`, at the `closeAt`-th it is closed.
// It notes what reaches it and ends the run after `shownPolls` polls.
class FrontEnd final : public Backend {
  public:
    FrontEnd(Screen& screen, Keyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}

    std::vector<Key> typing;
    std::size_t typeAt = 0;
    std::size_t closeAt = 0;
    // Calls that take as long as the time between two calls, so the next
    // call is due at once: the test sees the calls go on.
    std::size_t slowCalls = 0;
    std::uint64_t shownPolls = 1;

    std::vector<SkipProgress> calls;
    std::vector<PollPurpose> polls;
    std::vector<std::uint32_t> figureStates;
    std::optional<std::vector<std::uint32_t>> firstShown;  // RGB at the first poll shown
    std::string firstShownMenuLine;

    TimeOfDay timeOfDay() override { return {12, 0, 37, 0}; }

    bool beforePoll(PollPurpose purpose) override {
        if (polls.empty()) {
            firstShown.emplace(static_cast<std::size_t>(screen_.width()) * Screen::height);
            renderRgb(screen_, *firstShown);
            for (int column = 6; column <= 33; ++column)
                firstShownMenuLine += static_cast<char>(screen_.printedCode(12, column));
        }
        polls.push_back(purpose);
        // Esc at a wait for a choice ends the program.
        if (purpose == PollPurpose::Waiting) keyboard_.push(escKey);
        return polls.size() <= shownPolls;
    }

    void figureBegins(FigureKind /*kind*/, std::uint32_t randomState) override {
        figureStates.push_back(randomState);
    }

    bool whileUnseen(const SkipProgress& progress, Keyboard& typed) override {
        calls.push_back(progress);
        if (calls.size() == typeAt) {
            for (const Key& key : typing)
                typed.push(key);
        }
        if (calls.size() <= slowCalls) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        // A run frozen by a space that leaked through would skip for ever.
        return calls.size() != closeAt && calls.size() < 200;
    }

    int finish(const ProgramEnd& /*end*/) override { return 0; }

  private:
    Screen& screen_;
    Keyboard& keyboard_;
};

// A TriAng run of --figure `target` on cheap figures, set up by `prepare`.
struct SkippedRun {
    ProgramEnd end;
    FrontEnd* frontEnd = nullptr;
    std::unique_ptr<Backend> backend;
    std::unique_ptr<Screen> screen = std::make_unique<Screen>(80);
    Keyboard keyboard;
};

template <typename Prepare>
std::unique_ptr<SkippedRun> runSkipping(Prepare prepare) {
    auto run = std::make_unique<SkippedRun>();
    auto frontEnd = std::make_unique<FrontEnd>(*run->screen, run->keyboard);
    run->frontEnd = frontEnd.get();
    prepare(*frontEnd);
    run->backend = withKindChooser(withFigureSkip(std::move(frontEnd), run->keyboard, target),
                                   run->keyboard, KindChoice::TriAng, false, 0);
    run->end = runProgram(*run->backend, *run->screen, run->keyboard);
    return run;
}

class FigureSkipping : public ::testing::Test {
  protected:
    FigureSkipping() { directory_.write("str4.DAT", coordinateFileText(tinyCoordinates())); }

  private:
    ScratchDirectory directory_;
};

TEST_F(FigureSkipping, AsksTheFrontEndToAnswerAgainAndAgainWhileNothingIsShown) {
    const auto run = runSkipping([](FrontEnd& f) { f.slowCalls = 3; });
    const FrontEnd& f = *run->frontEnd;
    ASSERT_GE(f.calls.size(), 4u);
    std::uint32_t before = 0;
    for (const SkipProgress& progress : f.calls) {
        EXPECT_EQ(progress.target, target);
        EXPECT_LT(progress.begun, target) << "a call once the figure was reached";
        EXPECT_GE(progress.begun, before) << "the progress went back";
        before = progress.begun;
    }
    // Nothing of the skip reached the front end: its first poll is the
    // figure's first drawing step, the first figure it hears of is that one.
    ASSERT_FALSE(f.polls.empty());
    EXPECT_EQ(f.polls.front(), PollPurpose::DrawingStep);
    EXPECT_EQ(f.figureStates.size(), 1u);
    EXPECT_EQ(run->end.kind, EndKind::Stopped);
}

TEST_F(FigureSkipping, AFrontEndClosedDuringTheSkipEndsTheRunAtOnce) {
    // The first call slow, so the second is due at once on any machine: a
    // quick one skips all the cheap figures within one call's spacing.
    const auto run = runSkipping([](FrontEnd& f) {
        f.slowCalls = 1;
        f.closeAt = 2;
    });
    const FrontEnd& f = *run->frontEnd;
    EXPECT_EQ(run->end.kind, EndKind::Stopped);
    EXPECT_EQ(f.calls.size(), 2u) << "the skip went on after the close";
    EXPECT_TRUE(f.polls.empty()) << "a poll was shown after the close";
    EXPECT_TRUE(f.figureStates.empty());
}

TEST_F(FigureSkipping, EscDuringTheSkipShowsTheMenuWhereEscAtTheMenuEndsTheRun) {
    // With every call before it slow, call k comes at poll 64 k - 1: Esc is
    // typed in the first figure's draw pass, first pause or closing pause.
    // The last would wait for a choice on an empty screen if Esc went in there.
    const struct {
        const char* phase;
        std::size_t call;
    } cases[] = {{"draw pass", 2}, {"first pause", 9}, {"closing pause", 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        const auto run = runSkipping([&c](FrontEnd& f) {
            f.slowCalls = c.call - 1;
            f.typeAt = c.call;
            f.typing = {ch('x'), escKey};
        });
        const FrontEnd& f = *run->frontEnd;
        ASSERT_FALSE(f.polls.empty());
        EXPECT_EQ(f.polls.front(), PollPurpose::Waiting) << "the first poll shown is not a wait";
        EXPECT_EQ(f.firstShownMenuLine, "Line(1)..Angle(2)..TriAng(3)");
        EXPECT_TRUE(f.figureStates.empty());
        EXPECT_EQ(run->end.kind, EndKind::Normal);
    }
}

TEST_F(FigureSkipping, OtherKeysTypedDuringTheSkipNeverReachTheProgram) {
    const auto untouched = runSkipping([](FrontEnd& f) { f.typeAt = 0; });
    const auto typedAt = runSkipping([](FrontEnd& f) {
        f.typeAt = 1;
        f.typing = {spaceKey, ch('1'), ch('3'), scanKey(59)};
    });
    for (const auto* run : {untouched.get(), typedAt.get()}) {
        ASSERT_EQ(run->frontEnd->polls.size(), 2u);
        EXPECT_EQ(run->frontEnd->polls.front(), PollPurpose::DrawingStep);
    }
    EXPECT_EQ(typedAt->frontEnd->figureStates, untouched->frontEnd->figureStates);
    EXPECT_TRUE(typedAt->frontEnd->firstShown == untouched->frontEnd->firstShown)
        << "the figure reached differs from that of a run nobody typed in";
}

TEST(FigureSkip, TheEscThatLeavesTheSkipComesAtADrawingStepOnly) {
    // An Esc in a pause could be the closing pause's, which waits for a
    // choice on an empty screen: the menu is what leaving promises.
    FigureSkip skip(50);
    skip.figureBegins();
    EXPECT_FALSE(skip.takesLeavingEscape(PollPurpose::DrawingStep)) << "before leave()";
    skip.leave();
    EXPECT_FALSE(skip.showing()) << "shown before the Esc was taken";
    EXPECT_FALSE(skip.takesLeavingEscape(PollPurpose::PauseStep));
    EXPECT_FALSE(skip.takesLeavingEscape(PollPurpose::Waiting));
    EXPECT_TRUE(skip.takesLeavingEscape(PollPurpose::DrawingStep));
    EXPECT_TRUE(skip.showing());
    EXPECT_FALSE(skip.takesLeavingEscape(PollPurpose::DrawingStep)) << "a second Esc";
}

}  // namespace

}  // namespace linefigs
