/*
 * Plays keys and polls to FigureWatch and checks the words it makes of them. The watch hears of
 * each key pushed and, at each poll, how many are waiting, and works out from the two which key
 * was taken. Hence the order here: pushed(), then beforePoll() with a count that includes the key,
 * then beforePoll() with the count lowered, where the key takes effect. figureBegins() comes
 * between the poll that took the choice and the first drawing poll.
 */
#include "host/web/figure_watch.h"

#include "host/figures/figure_title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace linefigs {

namespace {

// One poll as the watch sees it: keys put in the keyboard before it, whether
// the poll before it took a key, and what it is for.
struct Poll {
    std::string typed;
    // True only where a key was waiting: the count is unsigned and would wrap below zero.
    bool previousTookOne;
    PollPurpose purpose;
};

// Erasing is made of drawing steps too; the still spells after drawing and after erasing are pause
// steps.
constexpr PollPurpose wait = PollPurpose::Waiting;
constexpr PollPurpose draw = PollPurpose::DrawingStep;
constexpr PollPurpose pause = PollPurpose::PauseStep;

struct Case {
    const char* what;
    std::vector<Poll> polls;
    const char* description;
};

// Feeds the polls with a keyboard count kept as the program would keep it.
std::string watched(const std::vector<Poll>& polls) {
    FigureWatch watch;
    std::size_t waiting = 0;
    for (const Poll& poll : polls) {
        // The taken key goes before new ones are counted. When 1 follows the ignored 7, the count
        // is 1 at both polls (1 - 1 + 1), and only the push between them shows that 7 is gone.
        if (poll.previousTookOne) --waiting;
        for (const char c : poll.typed) {
            watch.pushed(static_cast<std::uint8_t>(c));
            ++waiting;
        }
        watch.beforePoll(waiting, poll.purpose);
    }
    return watch.description();
}

TEST(FigureWatch, TellsTheMenuAndTheKindAndTheFreezeFromKeysAndPolls) {
    // A case with keys ends one poll after the last of them, once the count shows it taken. The
    // purpose of that poll settles its meaning: after a space, wait is a freeze and draw is going
    // on.
    const std::vector<Case> cases = {
        {"the start", {{"", false, wait}}, "Menu: Line (1), Angle (2), TriAng (3)"},
        {"3 at the menu",
         {{"", false, wait}, {"3", false, wait}, {"", true, draw}},
         "TriAng figure being drawn"},
        {"a digit the menu ignores, then 1",
         {{"", false, wait}, {"7", false, wait}, {"1", true, wait}, {"", true, draw}},
         "Line figure being drawn"},
        {"space while drawing",
         {{"2", false, wait}, {"", true, draw}, {" ", false, draw}, {"", true, wait}},
         "Angle figure, frozen"},
        {"a digit while frozen changes nothing",
         {{"2", false, wait},
          {"", true, draw},
          {" ", false, draw},
          {"", true, wait},
          {"3", false, wait},
          {"", true, wait}},
         "Angle figure, frozen"},
        {"space again goes on",
         {{"2", false, wait},
          {"", true, draw},
          {" ", false, draw},
          {"", true, wait},
          {" ", false, wait},
          {"", true, draw}},
         "Angle figure being drawn"},
        {"Esc in a pause",
         {{"3", false, wait}, {"", true, draw}, {"\x1b", false, pause}, {"", true, wait}},
         "Menu: Line (1), Angle (2), TriAng (3)"},
        {"a choice by a key of unknown character",
         {{"", false, wait}, {std::string(1, '\0'), false, wait}, {"", true, draw}},
         "A figure being drawn"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(watched(c.polls), c.description) << c.what;
    }
}

TEST(FigureWatch, NamesTheFigureTheProgramBeganUntilTheMenu) {
    FigureWatch watch;
    watch.beforePoll(0, wait);
    watch.pushed(0);  // a key of unknown character chose
    watch.beforePoll(1, wait);
    // The key gave no kind, so kind 2, Angle, comes from here along with the number.
    EXPECT_TRUE(watch.figureBegins(2, 7));
    watch.beforePoll(0, draw);
    EXPECT_EQ(watch.description(), "Angle figure 7 being drawn");
    // The next figure begins with no key and no return to the menu.
    EXPECT_TRUE(watch.figureBegins(2, 8));
    watch.pushed(' ');
    watch.beforePoll(1, draw);
    watch.beforePoll(0, wait);
    EXPECT_EQ(watch.description(), "Angle figure 8, frozen");
    watch.pushed(' ');
    watch.beforePoll(1, wait);
    watch.beforePoll(0, draw);
    watch.pushed(27);
    watch.beforePoll(1, draw);
    EXPECT_TRUE(watch.beforePoll(0, wait));
    EXPECT_EQ(watch.description(), "Menu: Line (1), Angle (2), TriAng (3)");
}

// Once the run's start is known the figure has the words of every front
// end's title, for the page's text alternative.
TEST(FigureWatch, NamesTheFigureInTheTitlesWordsOnceTheStartIsKnown) {
    FigureWatch watch;
    // The last field is hundredths of a second: 36 and 50 read as 36.50.
    watch.setStartTime(TimeOfDay{12, 0, 36, 50});
    watch.beforePoll(0, wait);
    watch.pushed('3');
    watch.beforePoll(1, wait);
    watch.figureBegins(3, 4);
    watch.beforePoll(0, draw);
    EXPECT_EQ(watch.description(), "TriAng figure 4 (started 12:00:36.50) being drawn");
    watch.pushed(' ');
    watch.beforePoll(1, draw);
    watch.beforePoll(0, wait);
    FigureIdentity shown;
    shown.startTime = TimeOfDay{12, 0, 36, 50};
    shown.kind = FigureKind::TriAng;
    shown.figure = 4;
    // Held against the title function itself, so a change of its wording that the watch does not
    // follow fails here.
    EXPECT_EQ(watch.description(), figureTitle(shown, true));
}

TEST(FigureWatch, SaysWhenTheDescriptionChanged) {
    FigureWatch watch;
    EXPECT_FALSE(watch.beforePoll(0, wait));
    watch.pushed('3');
    // The 3 is waiting but not yet taken, so the words stay; the count of 0 at the next poll
    // changes them.
    EXPECT_FALSE(watch.beforePoll(1, wait));
    EXPECT_TRUE(watch.beforePoll(0, draw));
    EXPECT_FALSE(watch.beforePoll(0, draw));
    EXPECT_EQ(watch.kind(), 3);
}

// Plays polls as the program makes them: each poll takes the oldest key waiting.
struct Player {
    FigureWatch watch;
    std::size_t waiting = 0;

    void type(char c) {
        watch.pushed(static_cast<std::uint8_t>(c));
        ++waiting;
    }
    // The count is passed on before a key is taken off, so this poll takes a key just typed, but
    // the watch learns of it only at the next one.
    void poll(PollPurpose purpose, int times = 1) {
        for (int i = 0; i < times; ++i) {
            watch.beforePoll(waiting, purpose);
            if (waiting > 0) --waiting;
        }
    }
    // A TriAng figure 4 chosen at the menu, `polls` polls into it.
    void into(int polls) {
        type('3');
        poll(wait);
        watch.figureBegins(3, 4);
        // Drawing, a pause on the complete figure, erasing and a pause on the empty screen: 361 +
        // 400 + 361 + 400 = 1522 polls.
        const int phases[][2] = {{361, 0}, {400, 1}, {361, 0}, {400, 1}};
        for (const auto& [count, pausing] : phases) {
            // Each phase uses up what it can: into(400) makes 361 drawing polls and 39 pausing
            // ones, and the later phases get none.
            const int n = std::min(polls, count);
            poll(pausing ? pause : draw, n);
            polls -= n;
        }
    }
};

// The cases are the first and last poll of each phase, so a phase counted one poll too long or too
// short fails.
TEST(FigureWatch, FollowsTheFigureThroughItsPhasesAndFreezes) {
    const struct {
        int polls;  // into the figure when space comes (-1: none)
        const char* running;
        const char* frozen;
    } cases[] = {
        {1, "TriAng figure 4 being drawn", "TriAng figure 4, frozen"},
        {361, "TriAng figure 4 being drawn", "TriAng figure 4, frozen"},
        {362, "TriAng figure 4, complete", "TriAng figure 4, complete, frozen"},
        {761, "TriAng figure 4, complete", "TriAng figure 4, complete, frozen"},
        {762, "TriAng figure 4 being erased", "TriAng figure 4, partly erased, frozen"},
        {1122, "TriAng figure 4 being erased", "TriAng figure 4, partly erased, frozen"},
        {1123, "Empty screen after TriAng figure 4", "Empty screen after TriAng figure 4, frozen"},
        {1522, "Empty screen after TriAng figure 4", "Empty screen after TriAng figure 4, frozen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.polls);
        Player p;
        // One fewer, because the poll that takes the space is itself number c.polls: for 362, 361
        // drawing polls and then the first pause.
        p.into(c.polls - 1);
        p.type(' ');
        p.poll(c.polls <= 361 || (c.polls > 761 && c.polls <= 1122) ? draw : pause);
        EXPECT_EQ(p.watch.description(), c.running) << "at the poll that took space";
        p.poll(wait);
        EXPECT_EQ(p.watch.description(), c.frozen);
    }
}

TEST(FigureWatch, EscInTheClosingPauseWaitsOnTheEmptyScreenNotAtTheMenu) {
    const std::string menu = "Menu: Line (1), Angle (2), TriAng (3)";
    const std::string choosing = "Empty screen, waiting for Line (1), Angle (2) or TriAng (3)";
    // The last erasing poll, 1122, still leads to the menu; from 1123 on the closing pause has
    // begun.
    const struct {
        int polls;  // into the figure when Esc comes
        std::string waiting;
    } cases[] = {{1, menu}, {761, menu}, {1122, menu}, {1123, choosing}, {1522, choosing}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.polls);
        Player p;
        p.into(c.polls - 1);
        p.type('\x1b');
        p.poll(c.polls > 1122 ? pause : draw);
        p.poll(wait);
        EXPECT_EQ(p.watch.description(), c.waiting);
        EXPECT_EQ(p.watch.kind(), 0);
    }

    // Then a digit: after TriAng the new kind is drawn, after Line its cycle
    // goes on whatever the digit (the program tells the figure when it can).
    Player triAng;
    // The closing pause starts after 1122 polls, so this is 78 polls into it.
    triAng.into(1200);
    triAng.type('\x1b');
    triAng.poll(pause);
    triAng.poll(wait);
    triAng.type('1');
    triAng.poll(wait);
    triAng.watch.figureBegins(1, 2);
    triAng.poll(draw);
    EXPECT_EQ(triAng.watch.description(), "Line figure 2 being drawn");

    Player line;
    line.type('1');
    line.poll(wait);
    line.poll(draw, 361);
    line.poll(pause, 400);
    line.poll(draw, 361);
    line.poll(pause, 10);
    line.type('\x1b');
    line.poll(pause);
    line.poll(wait);
    EXPECT_EQ(line.watch.description(), choosing);
    // At the menu 2 would choose Angle. figureBegins() is not called for this run, so the words
    // carry no number.
    line.type('2');
    line.poll(wait);
    line.poll(draw);
    EXPECT_EQ(line.watch.description(), "Line figure being drawn");
}

}  // namespace

}  // namespace linefigs
