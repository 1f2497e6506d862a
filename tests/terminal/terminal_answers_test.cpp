/*
 * Checks what readAnswers makes of a terminal's replies to queries, mixed with keys typed
 * meanwhile. It gets the whole input at once, takes the answers out of it and leaves other bytes
 * in rest. The device attributes answer, which ends in c, marks the result as complete, so both
 * questions must ask for it last.
 */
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

// Parameter 4 after the class means sixels: "?63;1;2;4" has it, "?4;6" only has class 4. A refused
// kitty image leaves the flag false, yet its answer is still taken out of rest. Keys on both sides
// of an answer are joined in order, "1" and "2" to "12".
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

struct SizeCase {
    const char* name;
    std::string input;
    int width;
    int height;
    std::string rest;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class SixelSizeAnswers : public testing::TestWithParam<SizeCase> {};

TEST_P(SixelSizeAnswers, GiveTheLargestImage) {
    const SizeCase& c = GetParam();
    // The attributes answer comes last, so every case is complete and differs only in what was
    // told before it.
    const TerminalAnswers a = readAnswers(c.input + "\x1b[?63;4c");
    EXPECT_TRUE(a.complete);
    EXPECT_TRUE(a.sixels);
    EXPECT_EQ(a.sixelWidth, c.width);
    EXPECT_EQ(a.sixelHeight, c.height);
    EXPECT_EQ(a.rest, c.rest);
}

// The numbers are the attribute, the status, the width and the height; 0 by 0 stands for no known
// size. An answer that tells none is still removed from rest.
const SizeCase sizeCases[] = {
    {"XtermDefault", "\x1b[?2;0;1000;1000S", 1000, 1000, ""},
    {"Mlterm", "\x1b[?2;0;1600;800S", 1600, 800, ""},
    // A failure (status 3) or an answer about another attribute tells no size.
    {"Failed", "\x1b[?2;3;0S", 0, 0, ""},
    {"ColourRegistersAnswer", "\x1b[?1;0;256S", 0, 0, ""},
    {"ZeroSize", "\x1b[?2;0;0;0S", 0, 0, ""},
    {"NotAnswered", "", 0, 0, ""},
    {"KeysAroundIt", "x\x1b[?2;0;800;480Sy", 800, 480, "xy"},
};

INSTANTIATE_TEST_SUITE_P(Table, SixelSizeAnswers, testing::ValuesIn(sizeCases),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PenAnswers, GiveEachPensShade) {
    // xterm ends them with ST, others with BEL; 2 or 4 hex digits a channel.
    const TerminalAnswers a = readAnswers(
        "\x1b]4;12;rgb:5c5c/5c5c/ffff\x1b\\"
        "\x1b]4;0;rgb:00/00/00\a"
        "\x1b]4;15;rgb:ff/ff/ff\x1b\\"
        "\x1b]4;3;rgb:zz/00/00\a"
        "\x1b]4;99;rgb:ff/ff/ff\a"
        "\x1b[?62;4c");
    EXPECT_TRUE(a.complete);
    EXPECT_EQ(a.pens[12], 0x5c5cff);
    // Black is 0, so a pen not known needs a value no shade has, -1.
    EXPECT_EQ(a.pens[0], 0x000000);
    EXPECT_EQ(a.pens[15], 0xffffff);
    EXPECT_EQ(a.pens[3], -1);  // unreadable
    EXPECT_EQ(a.pens[1], -1);  // not answered
    // Answers that gave no shade, such as pen 3's, are removed too.
    EXPECT_EQ(a.rest, "");
}

TEST(Questions, EndWithTheDeviceAttributes) {
    const std::string pens = penQuestion();
    EXPECT_NE(abilityQuestion.find("\x1b[?2;1;0S"), std::string::npos);
    EXPECT_NE(pens.find("\x1b]4;0;?\x1b\\"), std::string::npos);
    EXPECT_NE(pens.find("\x1b]4;15;?\x1b\\"), std::string::npos);
    // Their answer ends the wait.
    EXPECT_TRUE(abilityQuestion.ends_with("\x1b[c"));
    EXPECT_TRUE(pens.ends_with("\x1b[c"));
}

// Mlterm names a case in both tables of this file: names must be unique within one instantiation
// only, and the suites differ.
INSTANTIATE_TEST_SUITE_P(Table, Answers, testing::ValuesIn(answerCases),
                         [](const testing::TestParamInfo<AnswerCase>& info) {
                             return std::string(info.param.name);
                         });
}  // namespace

}  // namespace linefigs
