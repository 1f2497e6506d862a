// The figure program run in-process on a fixture coordinate file, with
// scripted keys. Poll 0 is the menu's first poll; a selection there starts the
// first figure, whose draw pass polls 1-361, first pause 362-761, erase pass
// 762-1122 and closing pause 1123-1522.

#include "app/program.h"

#include <gtest/gtest.h>

#include <vector>

#include "app_test_support.h"
#include "reference_pictures.h"

namespace linefigs {

namespace {

using namespace apptest;

// The run stops as this poll comes up, after the 361 drawing steps of polls 1-361 and before the
// first pause begins.
constexpr std::uint64_t drawEnd = 362;    // the draw pass is complete before this poll
constexpr std::uint64_t eraseEnd = 1123;  // the erase pass is complete before this poll
// One full cycle is 361 draw + 400 pause + 361 erase + 400 pause = 1522 polls, so a second
// figure's first step falls on poll 1523.
constexpr std::uint64_t figurePolls = 1522;

char digitOf(FigureKind kind) {
    return static_cast<char>('0' + static_cast<int>(kind));
}

// Line and Angle draw with the cycle's own set, the second after seeding.
int firstFigureSet(FigureKind kind) {
    // Sets count from 0. TriAng is drawn with set 0, straight after seeding; for the other two the
    // dispatch uses up set 0 and the figure takes set 1.
    return kind == FigureKind::TriAng ? 0 : 1;
}

constexpr FigureKind allKinds[] = {FigureKind::Line, FigureKind::Angle, FigureKind::TriAng};

// GoogleTest builds a new fixture for each test, so each starts with its own directory and
// coordinate file. The member `files` is constructed before the constructor's body writes to it,
// although it is declared below.
class ProgramTest : public ::testing::Test {
  protected:
    ProgramTest() { files.write("str4.DAT", coordinateFileText(fixtureCoordinates())); }
    ScratchDirectory files;
};

// The TriAng offsets and picks are literal numbers, so they pin the random sequence itself. Line
// and Angle are compared with `drawsFor`, which runs the same generator and would not notice if
// that sequence changed.
TEST_F(ProgramTest, FirstFigureUsesTheDrawsOfItsStartSecond) {
    struct Case {
        int second;
        FigureOffsets triAng;  // the first set after seeding
        int pick;
    };
    const Case cases[] = {
        {0, {61, 65, 196, 160, 68, 112}, 15},
        {37, {358, 78, 320, 19, 159, 113}, 9},
        {59, {302, 56, 238, 344, 29, 134}, 8},
    };
    for (const Case& c : cases) {
        for (FigureKind kind : allKinds) {
            // The start time is hour, minute, second, hundredths; only the second varies here,
            // because it is what seeds the draws.
            ProgramRun run({12, 0, c.second, 0});
            run.platform.key(0, ch(digitOf(kind)));
            run.platform.stopAt = drawEnd;
            EXPECT_EQ(run.go().kind, EndKind::Stopped);

            const Draws draws =
                kind == FigureKind::TriAng ? Draws{c.triAng, c.pick} : drawsFor(c.second, 1);
            EXPECT_TRUE(samePicture(*run.screen, *drawnFigure(kind, draws)))
                << "second " << c.second << " kind " << int(kind);
        }
    }
}

// 12:00:59.50 rounds up to second 60, which has to seed as 0, exactly like 12:01:00.00. The 59
// case above has no hundredths and keeps its own seed.
TEST_F(ProgramTest, HalfASecondBeforeTheMinuteSeedsWithZero) {
    ProgramRun late({12, 0, 59, 50});
    ProgramRun onTime({12, 1, 0, 0});
    for (ProgramRun* run : {&late, &onTime}) {
        run->platform.key(0, ch('3'));
        run->platform.stopAt = drawEnd;
        run->go();
        // A single clock read per run is expected; a second one could seed from a different
        // moment.
        EXPECT_EQ(run->platform.timeReads(), 1);
    }
    EXPECT_TRUE(samePicture(*late.screen, *onTime.screen));
    // Equal pictures alone could both be wrong, so one is also held against the set for seed 0.
    EXPECT_TRUE(samePicture(*late.screen, *drawnFigure(FigureKind::TriAng, drawsFor(0, 0))));
}

TEST_F(ProgramTest, CompletedEraseLeavesThePlainBackgroundOfTheScheme) {
    for (FigureKind kind : allKinds) {
        ProgramRun run;
        run.platform.key(0, ch(digitOf(kind)));
        run.platform.stopAt = eraseEnd;
        run.go();
        EXPECT_EQ(pixelsNotZero(*run.screen), 0) << int(kind);
        const Draws draws = drawsFor(0, firstFigureSet(kind));
        // With 0 steps `drawnFigure` only sets the scheme's colours, so this checks that erasing
        // clears pixels but leaves background and palette alone.
        EXPECT_EQ(run.screen->colourSelect(), drawnFigure(kind, draws, 0)->colourSelect());
    }
}

TEST_F(ProgramTest, PollsAreAnnouncedWithTheirPurpose) {
    std::vector<PollPurpose> purposes;
    purposes.reserve(figurePolls + 10);
    ProgramRun run;
    run.platform.key(0, ch('2'));
    // The poll at which the run stops is not observed, so the observer sees polls 0 to 1523: the
    // menu, one whole figure and the first drawing step of the next.
    run.platform.stopAt = figurePolls + 2;
    run.platform.observer = [&](std::uint64_t, PollPurpose p) { purposes.push_back(p); };
    run.go();
    ASSERT_EQ(purposes.size(), figurePolls + 2);
    const auto expected = [](std::uint64_t poll) {
        if (poll == 0) return PollPurpose::Waiting;
        // Taking off the menu poll and wrapping gives the position within a figure. Poll 362 gives
        // 361, the first pause step; poll 1523 gives 1522 % 1522 = 0, a drawing step again.
        const std::uint64_t inFigure = (poll - 1) % figurePolls;
        if (inFigure < 361) return PollPurpose::DrawingStep;
        if (inFigure < 761) return PollPurpose::PauseStep;
        if (inFigure < 1122) return PollPurpose::DrawingStep;
        return PollPurpose::PauseStep;
    };
    for (std::uint64_t poll = 0; poll < purposes.size(); ++poll) {
        ASSERT_EQ(purposes[poll], expected(poll)) << "poll " << poll;
    }
}

TEST_F(ProgramTest, EscWhileDrawingPausingOrErasingShowsTheMenu) {
    // The values cover the first, a middle and the last draw poll, the first pause, and a middle
    // and the last erase poll. The closing pause is left out because Esc acts differently there.
    for (std::uint64_t escAt : {std::uint64_t{1}, std::uint64_t{200}, std::uint64_t{361},
                                std::uint64_t{500}, std::uint64_t{900}, std::uint64_t{1122}}) {
        PollPurpose lastPurpose{};
        ProgramRun run;
        run.platform.key(0, ch('1')).key(escAt, escKey);
        // Poll escAt + 1 must already be the menu's own waiting poll. Stopping one later lets the
        // observer record it as the last purpose seen.
        run.platform.stopAt = escAt + 2;
        run.platform.observer = [&](std::uint64_t, PollPurpose p) { lastPurpose = p; };
        run.go();
        EXPECT_TRUE(samePicture(*run.screen, *menuAfter(drawsFor(0, 1).pick))) << escAt;
        EXPECT_EQ(lastPurpose, PollPurpose::Waiting) << escAt;
    }
}

TEST_F(ProgramTest, TheMenuKeepsThePaletteOfTheLastFigure) {
    // Start second 37: the first Line figure is drawn under a scheme with palette
    // value 2, so the menu text turns yellow (palette 0 intensified).
    ProgramRun run({12, 0, 37, 0});
    run.platform.key(0, ch('1')).key(100, escKey);
    // Esc is read at poll 100 and the menu is drawn before the next poll, so stopping at 101
    // catches the finished menu.
    run.platform.stopAt = 101;
    run.go();
    const int pick = drawsFor(37, 1).pick;
    EXPECT_TRUE(samePicture(*run.screen, *menuAfter(pick)));
    // The menu keeps only the low bit of the palette number: 2 % 2 = 0, and a palette of 3 would
    // give 1.
    EXPECT_EQ(run.screen->colourSelect().palette, schemes()[pick].palette % 2);
}

// Unlike Esc in the other phases, Esc here draws no menu: the erased screen stays, still in the
// scheme's colours, while the program waits for a key.
TEST_F(ProgramTest, EscInTheClosingPauseWaitsForASelectionOnTheUnchangedScreen) {
    std::uint64_t waitingPolls = 0;
    ProgramRun run;
    run.platform.key(0, ch('3')).key(1200, escKey);
    run.platform.stopAt = 1400;
    run.platform.observer = [&](std::uint64_t poll, PollPurpose p) {
        if (poll > 1200 && p == PollPurpose::Waiting) ++waitingPolls;
    };
    run.go();
    // Polls 1201 to 1399 are waiting ones, 199 in all; the stop at 1400 is not observed.
    EXPECT_EQ(waitingPolls, 1400u - 1201u);
    EXPECT_EQ(pixelsNotZero(*run.screen), 0);
    EXPECT_EQ(run.screen->colourSelect(),
              drawnFigure(FigureKind::TriAng, drawsFor(0, 0), 0)->colourSelect());
}

// After Line or Angle the digit only resumes the cycle, whatever kind it names: Line followed by
// '2' draws another Line. After TriAng the digit is dispatched afresh and picks the kind. All the
// cases reach set 2, though by different routes.
TEST_F(ProgramTest, ADigitAfterEscInTheClosingPauseActsAsTheKindRequires) {
    struct Case {
        FigureKind first;
        char second;
        FigureKind next;
    };
    const Case cases[] = {
        {FigureKind::Line, '2', FigureKind::Line},
        {FigureKind::Angle, '3', FigureKind::Angle},
        {FigureKind::TriAng, '1', FigureKind::Line},
        {FigureKind::TriAng, '2', FigureKind::Angle},
    };
    for (const Case& c : cases) {
        // Line and Angle: dispatch, first figure, then the next figure's own set.
        // TriAng: its dispatch, the new dispatch, then the Line or Angle cycle's set.
        ProgramRun run;
        run.platform.key(0, ch(digitOf(c.first))).key(1200, escKey).key(1205, ch(c.second));
        // The digit is read at poll 1205, so the next figure draws on polls 1206 to 1566 and is
        // complete when poll 1567 comes up.
        run.platform.stopAt = 1206 + 361;
        run.go();
        EXPECT_TRUE(samePicture(*run.screen, *drawnFigure(c.next, drawsFor(0, 2))))
            << int(c.first) << " then " << c.second;
    }
}

// No stop is set, so the run must end by itself. The second Esc is read at poll 1310, which makes
// 1311 polls counting poll 0.
TEST_F(ProgramTest, EscInTheClosingPauseThenEscEndsTheProgram) {
    ProgramRun run;
    run.platform.key(0, ch('1')).key(1300, escKey).key(1310, escKey);
    const ProgramEnd end = run.go();
    EXPECT_EQ(end.kind, EndKind::Normal);
    EXPECT_EQ(run.screen->mode(), ScreenMode::Text);
    EXPECT_EQ(run.platform.polls(), 1311u);
}

// A frozen run must show the same picture as an unfrozen one stopped 200 polls earlier. Esc and
// 'x' are sent during the freeze to show that neither ends it.
TEST_F(ProgramTest, SpaceFreezesDrawingAndPausesAndOnlySpaceResumes) {
    struct Case {
        const char* where;
        std::uint64_t freezeAt;
        std::uint64_t stopAt;  // in the run without a freeze
    };
    // Each stop lies where a figure is partly drawn or erased, so a lost or extra step changes the
    // picture. Poll 1600 of the plain run, for instance, is 77 steps into the second figure, whose
    // drawing starts at 1523.
    const Case cases[] = {
        {"draw pass", 100, 300},
        {"first pause", 500, 900},  // mid-erase, so a pause that ran on would show
        {"closing pause", 1200, 1600},
    };
    for (const Case& c : cases) {
        ProgramRun plain;
        plain.platform.key(0, ch('2'));
        plain.platform.stopAt = c.stopAt;
        plain.go();

        ProgramRun frozen;
        std::uint64_t waiting = 0;
        frozen.platform.key(0, ch('2'))
            .key(c.freezeAt, spaceKey)
            .key(c.freezeAt + 50, escKey)  // ignored while frozen
            .key(c.freezeAt + 60, ch('x'))
            .key(c.freezeAt + 200, spaceKey);
        // The poll that reads the first space still counts as a step of the figure. The next 200,
        // up to and including the one that reads the second space, are waiting polls, so
        // everything after them shifts by exactly 200.
        frozen.platform.stopAt = c.stopAt + 200;
        frozen.platform.observer = [&](std::uint64_t, PollPurpose p) {
            if (p == PollPurpose::Waiting) ++waiting;
        };
        EXPECT_EQ(frozen.go().kind, EndKind::Stopped) << c.where;
        // One waiting poll is the menu's at poll 0; the other 200 belong to the freeze.
        EXPECT_EQ(waiting, 1u + 200u) << c.where;
        EXPECT_TRUE(samePicture(*frozen.screen, *plain.screen)) << c.where;
    }
}

// The keys and breaks fall in the draw pass, the first pause and the erase pass, and include menu
// digits, which must not select anything here. Stopping at 1000, after 238 erase steps, would
// reveal any step gained or lost.
TEST_F(ProgramTest, OtherKeysWhileDrawingChangeNothing) {
    ProgramRun plain;
    plain.platform.key(0, ch('3'));
    plain.platform.stopAt = 1000;
    plain.go();

    ProgramRun busy;
    busy.platform.key(0, ch('3'))
        .key(10, ch('a'))
        .key(20, {13, 0})
        .key(30, scanKey(59))
        .key(40, ch('1'))
        .key(600, ch('q'))
        .key(700, scanKey(72))
        .key(900, ch('2'));
    busy.platform.breakAt(50).breakAt(650);
    busy.platform.stopAt = 1000;
    busy.go();
    EXPECT_TRUE(samePicture(*busy.screen, *plain.screen));
}

TEST_F(ProgramTest, TheMenuAcceptsOnlyTheThreeDigits) {
    ProgramRun run;
    // '0' and '4' are the neighbours of the accepted range 1 to 3. The '2' at poll 7 is not read
    // in this run, which stops as that poll comes up.
    run.platform.key(0, ch('0'))
        .key(1, ch('4'))
        .key(2, ch('a'))
        .key(3, spaceKey)
        .key(4, scanKey(72))
        .key(5, scanKey(59))
        .key(7, ch('2'));
    run.platform.breakAt(6);
    run.platform.stopAt = 7;
    run.go();
    // No figure has been drawn yet, so the menu is expected without any scheme's colours
    // underneath.
    EXPECT_TRUE(samePicture(*run.screen, *menuAfter(std::nullopt)));

    ProgramRun selected;
    selected.platform.key(0, ch('0')).key(1, ch('4')).key(2, ch('a')).key(7, ch('2'));
    selected.platform.breakAt(6);
    // The '2' read at poll 7 starts the figure at poll 8, so its 361 steps end with poll 368.
    // Expecting set 1 also shows that the rejected keys used up no random draws.
    selected.platform.stopAt = 8 + 361;
    selected.go();
    EXPECT_TRUE(samePicture(*selected.screen, *drawnFigure(FigureKind::Angle, drawsFor(0, 1))));
}

TEST_F(ProgramTest, EscAtTheMenuEndsNormallyInTheStartingTextMode) {
    ProgramRun run;
    run.platform.key(3, escKey);
    const ProgramEnd end = run.go();
    EXPECT_EQ(end.kind, EndKind::Normal);
    EXPECT_TRUE(end.report.empty());
    EXPECT_EQ(run.screen->mode(), ScreenMode::Text);
    EXPECT_EQ(run.screen->columns(), 80);
    EXPECT_EQ(run.screen->cursorRow(), 1);
    EXPECT_EQ(run.screen->cursorColumn(), 1);
    // Polls 0 to 3, the last of which reads Esc.
    EXPECT_EQ(run.platform.polls(), 4u);
}

// These cases write their own file, or none at all, so they do not use the fixture, which would
// supply a good one.
TEST(ProgramErrors, LoadingFailuresAreReportedBelowTheLoadingMessage) {
    std::string records = coordinateFileText(fixtureCoordinates());
    // Searching back from size - 3 steps over a line ending at the very end and finds the one
    // before it; + 2 keeps that one. "1\r\n2\r\n" becomes "1\r\n", so the last record is missing
    // as a whole rather than cut in the middle.
    std::string shortFile = records.substr(0, records.rfind("\r\n", records.size() - 3) + 2);
    // 40000 is above 32767, the largest signed 16-bit value, and it is put first so that reading
    // meets it before any valid number.
    std::string overflow = "40000," + records;
    struct Case {
        const char* what;
        std::optional<std::string> file;
        std::string reportStart;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "File not found at address 0004:0040"},
        {"short", shortFile, "Input past end at address 0004:00"},
        {"overflow", overflow, "Overflow at address 0004:00"},
    };
    for (const Case& c : cases) {
        ScratchDirectory directory;
        if (c.file) directory.write("str4.DAT", *c.file);
        ProgramRun run;
        const ProgramEnd end = run.go();
        EXPECT_EQ(end.kind, EndKind::Error) << c.what;
        // `rfind` from position 0 can match only at the start, so this tests for a prefix without
        // searching the rest.
        EXPECT_EQ(end.report.rfind(c.reportStart, 0), 0u) << end.report;
        // For the two failures inside the file the last two characters of the address are left
        // open and only their number is checked; the missing file's report must match in full.
        EXPECT_EQ(end.report.size(), c.reportStart.size() + (c.file ? 2 : 0)) << end.report;
        EXPECT_EQ(run.platform.polls(), 0u);

        Screen expected(80);
        expected.setMode(1, 0);
        expected.locate(12, 12);
        expected.printLine("LOADING DATA ....");
        expected.lineEnd();
        expected.printText(end.report);
        EXPECT_TRUE(samePicture(*run.screen, expected)) << c.what;
        // An error leaves the graphics screen up with its message, whereas a normal end returns to
        // text mode.
        EXPECT_EQ(run.screen->mode(), ScreenMode::FourColour);
        EXPECT_EQ(run.screen->cursorRow(), 16);
    }
}

}  // namespace

}  // namespace linefigs

namespace linefigs {
namespace {

using namespace apptest;

// The platform's file system, which asks the run to stop when it has given
// `bytesBeforeStop` bytes of an endless source (or at the open, for 0).
class StoppingFiles final : public FileSystem {
  public:
    explicit StoppingFiles(std::size_t bytesBeforeStop) : left_(bytesBeforeStop) {}
    // The source receives a reference to `left_`, not a copy, so the byte budget belongs to this
    // object and it must outlive the sources it opens. The path is ignored, and `errorNumber`
    // stays untouched because a stop is thrown rather than reported as a file error.
    std::unique_ptr<ByteSource> openForReading(const std::filesystem::path& /*path*/,
                                               int& /*errorNumber*/) override {
        if (left_ == 0) throw ReadingStopped{};
        return std::make_unique<Source>(left_);
    }

  private:
    class Source final : public ByteSource {
      public:
        explicit Source(std::size_t& left) : left_(left) {}
        // Given a non-empty buffer, this either delivers at least one space or throws; it does not
        // return 0. With a budget of 1 the first read yields one space and the next one throws.
        std::size_t read(std::span<unsigned char> into, int& /*errorNumber*/) override {
            if (left_ == 0) throw ReadingStopped{};
            const std::size_t size = std::min(into.size(), left_);
            // Spaces before an item are skipped: the item never begins.
            std::fill_n(into.begin(), size, static_cast<unsigned char>(' '));
            left_ -= size;
            return size;
        }

      private:
        std::size_t& left_;
    };
    std::size_t left_;
};

// A stop while the coordinates load ends the run as a stop at a poll does:
// no report, no partial set used, no poll made.
TEST(ProgramStop, AStopWhileTheDataLoadsEndsTheRunStopped) {
    // 0 stops at the open, 1 at the read after a single blank, and 100,000 only after a long run
    // of blanks.
    for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{100'000}}) {
        SCOPED_TRACE(bytes);
        ScratchDirectory directory;
        directory.write("str4.DAT", "");
        ProgramRun run;
        StoppingFiles files(bytes);
        // `runProgram` is called directly, not through `run.go()`, so that this file system can be
        // passed in. What the scratch file holds does not matter to it.
        const ProgramEnd end = runProgram(run.platform, *run.screen, run.keyboard, {}, 0, files);
        EXPECT_EQ(end.kind, EndKind::Stopped);
        EXPECT_TRUE(end.report.empty()) << end.report;
        EXPECT_EQ(run.platform.polls(), 0u);
    }
}

}  // namespace
}  // namespace linefigs
