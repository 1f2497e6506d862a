#include "host/web/figure_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linefigs {

namespace {

// One poll as the watch sees it: keys put in the keyboard before it, whether
// the poll before it took a key, and what it is for.
struct Poll {
    std::string typed;
    bool previousTookOne;
    PollPurpose purpose;
};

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
    EXPECT_TRUE(watch.figureBegins(2, 7));
    watch.beforePoll(0, draw);
    EXPECT_EQ(watch.description(), "Angle figure 7 being drawn");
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

TEST(FigureWatch, SaysWhenTheDescriptionChanged) {
    FigureWatch watch;
    EXPECT_FALSE(watch.beforePoll(0, wait));
    watch.pushed('3');
    EXPECT_FALSE(watch.beforePoll(1, wait));
    EXPECT_TRUE(watch.beforePoll(0, draw));
    EXPECT_FALSE(watch.beforePoll(0, draw));
    EXPECT_EQ(watch.kind(), 3);
}

}  // namespace

}  // namespace linefigs
