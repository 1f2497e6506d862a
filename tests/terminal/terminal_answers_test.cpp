#include "host/terminal/terminal_answers.h"

#include <gtest/gtest.h>
#include <ostream>

namespace linefigs {

namespace {
struct AnswerCase {
    const char* name;
    std::string input;
    bool complete;
    bool sixels;
    bool kitty;
    std::string rest;
};
// ctest and gtest name a case by its name, not by its bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class Answers : public testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, TellWhatTheTerminalShows) {
    const AnswerCase& c = GetParam();
    const TerminalAnswers a = readAnswers(c.input);
    EXPECT_EQ(a.complete, c.complete);
    EXPECT_EQ(a.sixels, c.sixels);
    EXPECT_EQ(a.kitty, c.kitty);
    EXPECT_EQ(a.rest, c.rest);
}

const AnswerCase answerCases[] = {
    {"XtermVt340", "\x1b[?63;1;2;4;6;9;15;16;22;28c", true, true, false, ""},
    {"PlainXterm", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", true, false, false, ""},
    {"Kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", true, false, true, ""},
    {"KittyRefusesTheImage", "\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62;c", true, false, false, ""},
    {"Mlterm", "\x1b[?63;1;2;3;4;7;29c", true, true, false, ""},
    // A terminal of class 4 without sixels: only a parameter after the class counts.
    {"ClassFourIsNotSixels", "\x1b[?4;6c", true, false, false, ""},
    {"NoAnswerYet", "", false, false, false, ""},
    {"GraphicsAnswerAloneIsNotComplete", "\x1b_Gi=31;OK\x1b\\", false, false, true, ""},
    {"KeysTypedMeanwhileAreKept", "1\x1b[?62;4c2", true, true, false, "12"},
    {"HalfAnAnswerIsKeptAsItCame", "\x1b[?62;", false, false, false, "\x1b[?62;"},
};

INSTANTIATE_TEST_SUITE_P(Table, Answers, testing::ValuesIn(answerCases),
                         [](const testing::TestParamInfo<AnswerCase>& info) {
                             return std::string(info.param.name);
                         });
}  // namespace

}  // namespace linefigs
