/*
 * Checks that rows of text with colour sequences are split into cells, and that a RowUpdates
 * object sends just the cells that differ from the frame before. The updating tests give one
 * object several frames in turn, because what it sends depends on the frame and the place it was
 * last given. They clear the output between calls where only the last frame's bytes are compared.
 */
#include "host/terminal/row_updates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Escape sequences made readable: ESC is shown as "^".
std::string shown(std::string text) {
    for (char& c : text) {
        if (c == '\x1b') c = '^';
    }
    return text;
}

// Bars stand between cells, so a cell without attributes leaves an empty piece: the two plain
// cells of "ab" give "|". A row that splitCells does not split gives a word instead.
std::string cellAttributes(std::string_view row) {
    const auto printed = splitCells(row);
    if (!printed) return "unsplittable";
    std::string text;
    for (std::size_t i = 0; i < printed->cells.size(); ++i) {
        if (i > 0) text += '|';
        text += printed->attributesOf(i);
    }
    return text;
}

struct SplitCase {
    const char* name;
    const char* row;
    const char* attributes;  // of each cell, separated by '|'
};

class CellSplitting : public testing::TestWithParam<SplitCase> {};

TEST_P(CellSplitting, KnowsEachCellsAttributes) {
    EXPECT_EQ(cellAttributes(GetParam().row), GetParam().attributes);
}

// In SixteenColours 31 and 42 set both colours, 39 takes away the foreground and 49 the
// background, which gives "31;42", "42" and nothing. A hex escape swallows all hex digits after
// it, so a digit or a letter from a to f must not directly follow one in these strings.
const SplitCase splitCases[] = {
    {"PlainCells", "ab", "|"},
    {"TrueColourPair", "\x1b[0m\x1b[38;2;1;2;3;48;2;4;5;6m\xe2\x96\x80x\x1b[0m",
     "38;2;1;2;3;48;2;4;5;6|38;2;1;2;3;48;2;4;5;6"},
    {"BackgroundChangedAlone", "\x1b[38;2;1;2;3;48;2;4;5;6ma\x1b[48;2;9;9;9mb",
     "38;2;1;2;3;48;2;4;5;6|38;2;1;2;3;48;2;9;9;9"},
    {"InverseAndIndexed", "\x1b[7m\x1b[38;5;19m \x1b[0m\x1b[38;5;1;48;5;19mx",
     "7;38;5;19|38;5;1;48;5;19"},
    {"SixteenColours", "\x1b[31;42ma\x1b[39mb\x1b[49mc", "31;42|42|"},
    {"BrightColoursAndBold", "\x1b[1;97;104ma\x1b[22mb", "1;97;104|97;104"},
    {"ColonForm", "\x1b[38:2::1:2:3ma", "38:2::1:2:3"},
    {"EmptyParametersReset", "\x1b[31ma\x1b[mb", "31|"},
    {"CursorMoveCannotBeSplit", "a\x1b[5Cb", "unsplittable"},
    {"ControlCharacterCannotBeSplit", "a\tb", "unsplittable"},
    {"WideCharacterCannotBeSplit", "a\xe4\xb8\xad", "unsplittable"},
    {"CutCharacterCannotBeSplit", "a\xe2\x96", "unsplittable"},
};

INSTANTIATE_TEST_SUITE_P(Table, CellSplitting, testing::ValuesIn(splitCases),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             return std::string(info.param.name);
                         });

struct UpdateCase {
    const char* name;
    const char* before;  // the frame shown
    const char* after;   // the next frame, at the same place (left 2, top 3)
    const char* sent;    // with ESC shown as "^"
};

class RowUpdating : public testing::TestWithParam<UpdateCase> {};

TEST_P(RowUpdating, SendsOnlyWhatChanged) {
    const UpdateCase& c = GetParam();
    RowUpdates rows;
    std::string out;
    // Only sets the frame shown; its output, the whole picture, is dropped below.
    rows.update(c.before, 2, 3, out);
    out.clear();
    rows.update(c.after, 2, 3, out);
    EXPECT_EQ(shown(out), c.sent);
}

// Places sent count from 1, row first: with left 2 and top 3 the picture's first cell is at 4;3.
// Each run starts with a reset, so it must name its full attributes again. Three unchanged cells
// between two changes are sent along in one run; eight are skipped with a new cursor move, to
// column 2 + 10 + 1 = 13.
const UpdateCase updateCases[] = {
    {"NothingChanged", "ab\ncd", "ab\ncd", ""},
    {"OneCellOfTheSecondRow", "ab\ncd", "ab\ncX", "^[5;4H^[0mX^[0m"},
    {"CellColouredEarlierInTheRow", "\x1b[31mabcd\x1b[0m", "\x1b[31mabXd\x1b[0m",
     "^[4;5H^[0;31mX^[0m"},
    {"OnlyTheColourChanged", "\x1b[31mabc", "\x1b[31mab\x1b[32mc", "^[4;5H^[0;32mc^[0m"},
    {"SameLookWrittenDifferently", "\x1b[31ma\x1b[31mb", "\x1b[31mab", ""},
    {"CellAfterAReset", "\x1b[7mab\x1b[0mcd", "\x1b[7mab\x1b[0mcX", "^[4;6H^[0mX^[0m"},
    {"CloseChangesSentAsOneRun", "abcdefghij", "aXcdeYghij", "^[4;4H^[0mXcdeY^[0m"},
    {"FarChangesSentApart", "abcdefghijkl", "aXcdefghijYl", "^[4;4H^[0mX^[4;13H^[0mY^[0m"},
    {"RunCarriesItsOwnColourChanges", "\x1b[31ma\x1b[32mb\x1b[33mc", "\x1b[31mX\x1b[32mb\x1b[33mZ",
     "^[4;3H^[0;31mX^[32mb^[33mZ^[0m"},
    {"UnsplittableRowSentWhole", "ab", "a\x1b[1Cb", "^[4;3H^[0ma^[1Cb^[0m"},
    {"LongerRowSentWhole", "ab", "abc", "^[4;3H^[0mabc^[0m"},
    {"NewRowSentWhole", "ab", "ab\ncd", "^[5;3H^[0mcd^[0m"},
};

INSTANTIATE_TEST_SUITE_P(Table, RowUpdating, testing::ValuesIn(updateCases),
                         [](const testing::TestParamInfo<UpdateCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(RowUpdates, FirstFrameSendsEveryRowAtItsPlace) {
    RowUpdates rows;
    std::string out;
    EXPECT_EQ(rows.update("ab\ncd", 2, 3, out), 2);
    EXPECT_EQ(shown(out), "^[4;3H^[0mab^[5;3H^[0mcd^[0m");
}

TEST(RowUpdates, CountsTheRowsThatChanged) {
    RowUpdates rows;
    std::string out;
    rows.update("ab\ncd\nef", 0, 0, out);
    EXPECT_EQ(rows.update("ab\ncX\neY", 0, 0, out), 2);
    EXPECT_EQ(rows.update("ab\ncX\neY", 0, 0, out), 0);
}

TEST(RowUpdates, ForgottenRowsAreSentAgain) {
    RowUpdates rows;
    std::string out;
    rows.update("ab\ncd", 0, 0, out);
    // Without this the same frame would send nothing, as in NothingChanged.
    rows.forget();
    out.clear();
    EXPECT_EQ(rows.update("ab\ncd", 0, 0, out), 2);
    EXPECT_EQ(shown(out), "^[1;1H^[0mab^[2;1H^[0mcd^[0m");
}

TEST(RowUpdates, MovedPictureIsSentWholeAtItsNewPlace) {
    RowUpdates rows;
    std::string out;
    rows.update("ab", 0, 0, out);
    out.clear();
    // The text is equal but the place is not, so the whole row goes out: left 5, top 1 becomes
    // 2;6.
    rows.update("ab", 5, 1, out);
    EXPECT_EQ(shown(out), "^[2;6H^[0mab^[0m");
}

TEST(RowUpdates, ShorterFrameThenLongerAgain) {
    RowUpdates rows;
    std::string out;
    rows.update("ab\ncd", 0, 0, out);
    // Drops the second row from the frame held. If "cd" were still remembered from the first
    // frame, the third would count it as unchanged and not send it.
    rows.update("ab", 0, 0, out);
    out.clear();
    rows.update("ab\ncd", 0, 0, out);
    EXPECT_EQ(shown(out), "^[2;1H^[0mcd^[0m");
}
}  // namespace
