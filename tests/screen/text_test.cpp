/*
 * Checks text output by the pixels it leaves: where printed characters land, when a line breaks,
 * wraps or scrolls, which codes the screen records and which cursor positions it accepts. Printing
 * starts at the cursor and moves it, so tests usually call locate first and check the cursor
 * afterwards. The cell helpers compare 8 by 8 pixel blocks with the font's glyphs, and
 * expectTextAt walks them along a text. Rows and columns count from 1, pixels from 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "screen/font.h"
#include "screen/screen.h"
#include "screen_test_support.h"

namespace linefigs {

namespace {

// A text of `length` characters that differ from their neighbours, so a
// character in the wrong cell shows.
std::string sampleText(int length, char first = 'A') {
    // The letters repeat after 26, and a 40-column row shifts them by 14, so text that lands one
    // row off shows as well. Length 0 gives an empty text.
    std::string text;
    for (int i = 0; i < length; ++i)
        text += static_cast<char>(first + i % 26);
    return text;
}

// Whether the cell shows exactly the glyph of `code` in `colour` on colour 0.
bool cellShows(const Screen& screen, int row, int column, unsigned char code, std::uint8_t colour) {
    const Glyph& glyph = glyphOf(code);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Bit 7 of a glyph row is its leftmost pixel.
            const bool set = (glyph[y] & (0x80u >> x)) != 0;
            const std::uint8_t expected = set ? colour : 0;
            // Row 2, column 3 starts at pixel (16, 8). Unset glyph bits must be 0 too, so
            // leftovers of an earlier drawing make the cell fail.
            if (screen.pixel((column - 1) * 8 + x, (row - 1) * 8 + y) != expected) return false;
        }
    }
    return true;
}

bool cellBlank(const Screen& screen, int row, int column) {
    // With colour 0, set and unset glyph bits both expect 0, so the result does not depend on what
    // the glyph for a space looks like.
    return cellShows(screen, row, column, ' ', 0);
}

bool rowBlank(const Screen& screen, int row) {
    for (int column = 1; column <= screen.columns(); ++column) {
        if (!cellBlank(screen, row, column)) return false;
    }
    return true;
}

// Checks that `text` stands from (row, column) on, wrapping after the last
// column.
void expectTextAt(const Screen& screen, const std::string& text, int row, int column,
                  std::uint8_t colour = 3) {
    // The walk knows nothing of scrolling: callers pass the row where the text stands at the end,
    // not where it was printed.
    for (const char character : text) {
        // The cast keeps codes above 127 from turning negative where char is signed.
        EXPECT_TRUE(cellShows(screen, row, column, static_cast<unsigned char>(character), colour))
            << "'" << character << "' at row " << row << " column " << column;
        if (++column > screen.columns()) {
            column = 1;
            ++row;
        }
    }
}

Screen fourColourScreen() {
    Screen screen;
    screen.setMode(1, 0);
    return screen;
}

struct PrintCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int row;
    int column;
    int length;
    int textRow;  // where the first character lands
    int textColumn;
    // Cursor position after the closing line end.
    int endRow;
    int endColumn;
};

// GoogleTest finds this overload through the namespace and uses it to describe a failing case
// instead of dumping its bytes.
void PrintTo(const PrintCase& c, std::ostream* out) {
    *out << c.name << ": " << c.length << " characters at (" << c.row << ", " << c.column << ")";
}

class PrintLine : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintLine, PlacesTheTextAndEndsTheLine) {
    const PrintCase& c = GetParam();
    Screen screen = fourColourScreen();
    screen.locate(static_cast<std::int16_t>(c.row), static_cast<std::int16_t>(c.column));
    const std::string text = sampleText(c.length);
    screen.printLine(text);
    expectTextAt(screen, text, c.textRow, c.textColumn);
    // Catches an empty text that draws something, and a non-empty one that draws nothing.
    EXPECT_EQ(drawnPixels(screen).empty(), c.length == 0);
    EXPECT_EQ(screen.cursorRow(), c.endRow);
    EXPECT_EQ(screen.cursorColumn(), c.endColumn);
}

// Column 12 of 40 leaves 29 columns: 29 characters stay on row 5, while 30 move to row 6 before
// printing. From column 1 a break would gain no room, so 50 characters wrap from row 3 onto row 4.
// Text that reaches column 40 has already wrapped when the line end comes, hence the blank row: 38
// characters from (16, 3) end on row 18, not 17.
INSTANTIATE_TEST_SUITE_P(Cases, PrintLine,
                         testing::Values(PrintCase{"FillsToTheLastColumn", 16, 3, 38, 16, 3, 18, 1},
                                         PrintCase{"BreaksFirstWhenTooLong", 5, 12, 30, 6, 1, 7, 1},
                                         PrintCase{"FitsExactly", 5, 12, 29, 5, 12, 7, 1},
                                         PrintCase{"WrapsFromColumnOne", 3, 1, 50, 3, 1, 5, 1},
                                         PrintCase{"OneFullLine", 9, 1, 40, 9, 1, 11, 1},
                                         PrintCase{"ShortText", 12, 12, 17, 12, 12, 13, 1},
                                         PrintCase{"LastColumnOnly", 2, 40, 1, 2, 40, 4, 1},
                                         PrintCase{"BreaksFromTheLastColumn", 2, 40, 2, 3, 1, 4, 1},
                                         PrintCase{"EmptyOnlyEndsTheLine", 7, 9, 0, 7, 9, 8, 1}),
                         [](const testing::TestParamInfo<PrintCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PrintLineColours, BreakLeavesTheRestOfTheRowBlank) {
    Screen screen = fourColourScreen();
    screen.locate(5, 12);
    screen.printLine(sampleText(30));
    EXPECT_TRUE(rowBlank(screen, 5));
}

// Rows 1, 2, 23 and 25 carry marks so the scroll shows which rows moved.
Screen markedScreen() {
    Screen screen = fourColourScreen();
    for (const int row : {1, 2, 23, 25}) {
        screen.locate(static_cast<std::int16_t>(row), 1);
        // printText adds no line end; on row 25 one would scroll the marks just written.
        screen.printText(std::string("ROW") + std::to_string(row));
    }
    return screen;
}

TEST(Scroll, LineEndOnRow24MovesRowsTwoTo24Up) {
    Screen screen = markedScreen();
    screen.locate(24, 5);
    // The line end comes after the text is drawn, so HELLO scrolls up to row 23 with the rest.
    // ROW1 is pushed out at the top, and the cursor stays on row 24.
    screen.printLine("HELLO");
    expectTextAt(screen, "ROW2", 1, 1);
    expectTextAt(screen, "ROW23", 22, 1);
    expectTextAt(screen, "HELLO", 23, 5);
    EXPECT_TRUE(rowBlank(screen, 24));
    expectTextAt(screen, "ROW25", 25, 1);
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(Scroll, TextOnRow25StaysWhileRowsOneTo24Scroll) {
    Screen screen = markedScreen();
    screen.locate(25, 6);
    screen.printLine("HELLO");
    // The mark fills columns 1 to 5, so printing from column 6 continues it. The line end then
    // scrolls the rows above and puts the cursor on row 24, although the text was on row 25.
    expectTextAt(screen, "ROW25HELLO", 25, 1);
    expectTextAt(screen, "ROW2", 1, 1);
    expectTextAt(screen, "ROW23", 22, 1);
    EXPECT_TRUE(rowBlank(screen, 23));
    EXPECT_TRUE(rowBlank(screen, 24));
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(Scroll, WrappingOnRow24ScrollsTwice) {
    Screen screen = markedScreen();
    screen.locate(24, 1);
    const std::string text = sampleText(50);
    screen.printLine(text);
    // The first 40 characters fill row 24 and the wrap scrolls them to 23. The other 10 go on row
    // 24, and the line end scrolls both parts again, to rows 22 and 23. ROW23 moves twice as well,
    // to 21.
    expectTextAt(screen, text, 22, 1);
    expectTextAt(screen, "ROW23", 21, 1);
    EXPECT_TRUE(rowBlank(screen, 24));
    expectTextAt(screen, "ROW25", 25, 1);
    EXPECT_EQ(screen.cursorRow(), 24);
}

TEST(Scroll, MovesDrawnPixelsUpByEightRows) {
    Screen screen = fourColourScreen();
    screen.plot(0, 10, 1);
    screen.lineTo(319, 10, 1);  // text row 2
    screen.plot(0, 195, 2);
    screen.lineTo(319, 195, 2);  // text row 25
    screen.locate(24, 1);
    screen.lineEnd();
    for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(screen.pixel(x, 2), 1);
        ASSERT_EQ(screen.pixel(x, 10), 0);
        ASSERT_EQ(screen.pixel(x, 195), 2);
    }
}

TEST(PrintText, WrapsWithoutFitCheckOrClosingLineEnd) {
    Screen screen = fourColourScreen();
    screen.locate(1, 39);
    // Only two columns are left, so printLine would break first. Here A and B fill them, and C
    // wraps to row 2, leaving the cursor in column 2.
    screen.printText("ABC");
    expectTextAt(screen, "ABC", 1, 39);
    EXPECT_EQ(screen.cursorRow(), 2);
    EXPECT_EQ(screen.cursorColumn(), 2);
    screen.printText("");
    EXPECT_EQ(screen.cursorColumn(), 2);
}

TEST(PrintText, ACharacterReplacesItsWholeCell) {
    Screen screen = fourColourScreen();
    screen.plot(0, 4, 1);
    screen.lineTo(15, 4, 1);
    screen.plot(0, 0, 2);
    // A diagonal through the first cell adds pixels that the glyph must clear, while the
    // horizontal line runs on into the second cell, which must keep its part.
    screen.lineTo(7, 7, 2);
    screen.printText("A");
    EXPECT_TRUE(cellShows(screen, 1, 1, 'A', 3));
    for (int x = 8; x <= 15; ++x)
        EXPECT_EQ(screen.pixel(x, 4), 1);
}

TEST(PrintText, TwoColourModeWritesColourOneOnEightyColumns) {
    Screen screen;
    screen.setMode(2, 0);
    const std::string text = sampleText(80, 'a');
    screen.printLine(text);
    // Text takes colour 1 here, not 3. The 80 characters fill row 1 and wrap to row 2, and the
    // line end moves on to row 3.
    expectTextAt(screen, text, 1, 1, 1);
    EXPECT_EQ(screen.cursorRow(), 3);
    for (const Point p : drawnPixels(screen))
        ASSERT_EQ(screen.pixel(p.x, p.y), 1);
}

TEST(PrintText, TextModeOnlyMovesTheCursor) {
    Screen screen(40);
    screen.locate(24, 39);
    // Five characters do not fit in the two columns left, so a break comes before the text and a
    // line end after it; both keep the cursor on row 24.
    screen.printLine("ABCDE");
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
    // 45 characters wrap once after 40, which leaves the cursor in column 6.
    screen.printText(sampleText(45));
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 6);
}

TEST(PrintText, RevisionGrowsWhenTextIsDrawn) {
    Screen screen = fourColourScreen();
    const std::uint64_t before = screen.revision();
    screen.printText("A");
    EXPECT_GT(screen.revision(), before);
}

// The screen remembers what it printed where, so a backend can show text as
// characters; the record follows scrolling and goes with a clear.
TEST(PrintedCodes, FollowPrintingScrollingAndClearing) {
    Screen screen = markedScreen();
    EXPECT_EQ(screen.printedCode(2, 1), 'R');
    EXPECT_EQ(screen.printedCode(2, 4), '2');
    // A cell where nothing was printed reads 0, not the code of a space.
    EXPECT_EQ(screen.printedCode(2, 5), 0);
    screen.locate(24, 5);
    screen.printLine("HELLO");
    EXPECT_EQ(screen.printedCode(1, 4), '2');   // ROW2 moved up a row
    EXPECT_EQ(screen.printedCode(22, 5), '3');  // and ROW23
    EXPECT_EQ(screen.printedCode(23, 5), 'H');  // the new text, scrolled with it
    EXPECT_EQ(screen.printedCode(24, 1), 0);
    EXPECT_EQ(screen.printedCode(25, 5), '5');  // row 25 does not scroll
    screen.clear();
    for (int row = 1; row <= Screen::textRows; ++row) {
        for (int column = 1; column <= screen.columns(); ++column)
            ASSERT_EQ(screen.printedCode(row, column), 0) << row << "," << column;
    }
}

TEST(PrintedCodes, TwoColourModeRecordsAllEightyColumnsAndTextModeNone) {
    Screen screen;
    screen.printText("A");
    EXPECT_EQ(screen.printedCode(1, 1), 0);
    screen.setMode(2, 0);
    screen.locate(3, 80);
    screen.printText("Z");
    EXPECT_EQ(screen.printedCode(3, 80), 'Z');
    // Printing in column 80 moves the cursor to row 4, but that alone records nothing there.
    EXPECT_EQ(screen.printedCode(4, 1), 0);
}

TEST(Locate, AcceptsTheGridAndRejectsTheRest) {
    Screen screen = fourColourScreen();
    screen.locate(25, 1);
    EXPECT_EQ(screen.cursorRow(), 25);
    screen.locate(1, 40);
    EXPECT_EQ(screen.cursorColumn(), 40);
    // Gives the screen non-default contents, cursor and colours, so a rejected call that resets
    // any of them is noticed.
    scribble(screen);
    const Screen before = screen;
    struct Position {
        std::int16_t row;
        std::int16_t column;
    };
    for (const Position p : {Position{26, 1}, Position{0, 5}, Position{5, 0}, Position{5, 41},
                             Position{-1, 1}, Position{1, -32768}}) {
        expectIllegalFunctionCall([&] { screen.locate(p.row, p.column); }, ServiceId::Locate);
    }
    // One comparison after all six calls is enough, as none of them may change anything.
    expectSameState(before, screen);
}

// The limit is the current column count: 41 fails at 40 columns and 81 at 80, in text and graphics
// modes alike.
TEST(Locate, ColumnLimitFollowsTheMode) {
    Screen wide;
    wide.setMode(2, 0);
    wide.locate(5, 80);
    EXPECT_EQ(wide.cursorColumn(), 80);
    expectIllegalFunctionCall([&] { wide.locate(5, 81); }, ServiceId::Locate);

    Screen narrowText(40);
    expectIllegalFunctionCall([&] { narrowText.locate(5, 41); }, ServiceId::Locate);
    Screen wideText(80);
    wideText.locate(5, 80);
    EXPECT_EQ(wideText.cursorColumn(), 80);
}

}  // namespace

}  // namespace linefigs
