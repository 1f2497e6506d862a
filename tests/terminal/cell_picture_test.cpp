#include "host/terminal/cell_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace linefigs {

namespace {
Screen menuScreen() {
    Screen screen;
    screen.setMode(1, 0);
    screen.setColours(9);
    screen.clear();
    screen.locate(12, 6);
    screen.printLine("Line(1)..Angle(2)..TriAng(3)");
    screen.locate(14, 11);
    screen.printLine("(Select by Number)");
    screen.locate(16, 3);
    screen.printLine("Use space bar to freeze .. ESC to Exit");
    return screen;
}

CellPicture pictureOf(const Screen& screen, int columns, int rows) {
    CellPicture picture;
    picture.setSize(columns, rows);
    picture.update(screen);
    return picture;
}

// The characters of one row of cells; a block symbol shows as '#', a blank as ' '.
std::string rowText(const CellPicture& picture, int row) {
    std::string text;
    for (int column = 0; column < picture.columns(); ++column) {
        const TerminalCell& cell = picture.cells()[row * picture.columns() + column];
        text += cell.text != 0 ? cell.text : cell.quadrants == 0 ? ' ' : '#';
    }
    return text;
}

std::string allText(const CellPicture& picture) {
    std::string text;
    for (int row = 0; row < picture.rows(); ++row)
        text += rowText(picture, row) + "\n";
    return text;
}

struct TextCase {
    const char* terminal;  // the terminal whose picture this is
    int columns;
    int rows;
    // The terminal rows of the three menu lines and their first columns.
    std::array<int, 3> lineRows;
    std::array<int, 3> lineColumns;
};
// A case is named by the terminal and the size of its picture in cells.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.terminal << " (" << c.columns << "x" << c.rows << ")";
}

class MenuText : public testing::TestWithParam<TextCase> {};

// The pictures 80 x 24, 160 x 50 and 200 x 60 terminals fit, and one just
// large enough: each line is text whose middle stands where the screen has it,
// so the lines the screen centres stay centred.
TEST_P(MenuText, StandsAsCharactersCentredInPlace) {
    const TextCase& c = GetParam();
    const CellPicture picture = pictureOf(menuScreen(), c.columns, c.rows);
    EXPECT_FALSE(picture.textTooSmall());
    const std::array<std::string, 3> lines = {"Line(1)..Angle(2)..TriAng(3)", "(Select by Number)",
                                              "Use space bar to freeze .. ESC to Exit"};
    const std::array<int, 3> textColumns = {6, 11, 3};
    const double cellWidth = 320.0 / c.columns;
    for (int i = 0; i < 3; ++i) {
        const std::string row = rowText(picture, c.lineRows[i]);
        EXPECT_EQ(row.find(lines[i]), static_cast<std::size_t>(c.lineColumns[i]))
            << "row " << c.lineRows[i] << ": '" << row << "'";
        // The middle of the text on the screen, and of its cells, in pixels.
        const auto length = static_cast<double>(lines[i].size());
        const double screenMiddle = ((textColumns[i] - 1) + length / 2.0) * 8;
        const double cellsMiddle = (c.lineColumns[i] + length / 2.0) * cellWidth;
        EXPECT_NEAR(cellsMiddle, screenMiddle, cellWidth / 2 + 1e-9) << "line " << i;
        const TerminalCell& first = picture.cells()[c.lineRows[i] * c.columns + c.lineColumns[i]];
        EXPECT_EQ(first.foreground, 15);  // white text
        EXPECT_EQ(first.background, 9);   // on light blue
    }
    // Nothing but the text and blanks: no symbols left over from the glyphs.
    EXPECT_EQ(allText(picture).find('#'), std::string::npos) << allText(picture);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuText,
                         testing::Values(TextCase{"80x24", 61, 23, {10, 12, 14}, {15, 20, 13}},
                                         TextCase{"160x50", 131, 49, {22, 26, 30}, {48, 53, 50}},
                                         TextCase{"200x60", 157, 59, {26, 31, 36}, {61, 66, 63}},
                                         TextCase{"smallest", 40, 25, {11, 13, 15}, {5, 10, 2}}));

// The screen spaces the menu's lines two text rows apart: at every size the
// terminal rows they stand on are evenly spaced too, each within a row of
// where its middle is.
TEST(CellPictureText, TheMenuLinesAreEvenlySpacedAtEverySize) {
    const Screen screen = menuScreen();
    const std::array<std::string, 3> lines = {"Line(1)..Angle(2)..TriAng(3)", "(Select by Number)",
                                              "Use space bar to freeze .. ESC to Exit"};
    for (int rows = 18; rows <= 120; ++rows) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        const CellPicture picture = pictureOf(screen, 160, rows);
        ASSERT_FALSE(picture.textTooSmall());
        std::array<int, 3> at{-1, -1, -1};
        for (int row = 0; row < rows; ++row) {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (rowText(picture, row).find(lines[i]) != std::string::npos) at[i] = row;
            }
        }
        ASSERT_NE(at[0], -1);
        EXPECT_EQ(at[1] - at[0], at[2] - at[1]) << at[0] << " " << at[1] << " " << at[2];
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const double middle = (11 + 2 * static_cast<int>(i) + 0.5) * rows / 25.0 - 0.5;
            EXPECT_LE(std::abs(at[i] - middle), 1.0) << "line " << i;
        }
    }
}

TEST(CellPictureText, TooSmallPictureDrawsTextAsSymbolsAndSaysSo) {
    const CellPicture narrow = pictureOf(menuScreen(), 39, 30);
    EXPECT_TRUE(narrow.textTooSmall());
    EXPECT_EQ(allText(narrow).find("Line"), std::string::npos);
    EXPECT_NE(allText(narrow).find('#'), std::string::npos);
    // Rows 12 and 14 of the screen in one terminal row.
    EXPECT_TRUE(pictureOf(menuScreen(), 80, 6).textTooSmall());
    // A screen without text is never too small.
    Screen blank;
    blank.setMode(1, 0);
    EXPECT_FALSE(pictureOf(blank, 10, 4).textTooSmall());
}

TEST(CellPictureText, CellDrawnOverIsNoLongerText) {
    Screen screen = menuScreen();
    // Through the "L" of "Line", text cell (12, 6).
    screen.plot(40, 92, 1);
    screen.lineTo(47, 92, 1);
    const CellPicture picture = pictureOf(screen, 61, 23);
    const std::string row = rowText(picture, 10);
    EXPECT_EQ(row.find("Line"), std::string::npos) << row;
    EXPECT_NE(row.find("ine(1)"), std::string::npos) << row;
}

TEST(CellPictureSymbols, QuadrantsFollowThePixels) {
    Screen screen;
    screen.setMode(1, 0);
    // A 2 x 2 grid of cells over the whole screen: each quadrant is 80 x 50 pixels.
    screen.plot(10, 10, 2);            // top left quadrant of cell (0, 0)
    for (int y = 150; y < 200; ++y) {  // the bottom half of cell (1, 1)...
        screen.plot(160, static_cast<std::int16_t>(y), 1);
        screen.lineTo(319, static_cast<std::int16_t>(y), 1);
    }
    screen.plot(300, 190, 3);  // ...with one pixel of another colour
    const CellPicture picture = pictureOf(screen, 2, 2);
    const std::vector<TerminalCell>& cells = picture.cells();
    // One pixel is enough for a quadrant: lines one pixel thin stay visible.
    EXPECT_EQ(cells[0], (TerminalCell{0, 0b0001, 13, 0}));  // light magenta over black
    EXPECT_EQ(cells[1], (TerminalCell{0, 0, 0, 0}));
    EXPECT_EQ(cells[2], (TerminalCell{0, 0, 0, 0}));
    // The cell takes the commonest drawn colour, always over colour 0.
    EXPECT_EQ(cells[3], (TerminalCell{0, 0b1100, 11, 0}));
}

// Only the cells over changed pixels are worked out again: the picture must
// be the one a fresh grid makes, at sizes with more half cells than pixels too.
TEST(CellPictureSymbols, ChangesGiveThePictureMadeAfresh) {
    for (const auto& [columns, rows] : {std::pair{61, 23}, {131, 49}, {200, 120}, {7, 3}}) {
        Screen screen = menuScreen();
        CellPicture picture;
        picture.setSize(columns, rows);
        picture.update(screen);
        std::mt19937 random(static_cast<unsigned>(columns));
        std::uniform_int_distribution<int> x(-20, 340);
        std::uniform_int_distribution<int> y(-20, 220);
        for (int round = 0; round < 40; ++round) {
            screen.plot(static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random)),
                        static_cast<std::int16_t>(round % 4));
            screen.lineTo(static_cast<std::int16_t>(x(random)),
                          static_cast<std::int16_t>(y(random)),
                          static_cast<std::int16_t>(round % 4));
            if (round == 20) screen.setColours(20, 2);
            picture.update(screen);
            ASSERT_EQ(picture.cells(), pictureOf(screen, columns, rows).cells())
                << columns << " x " << rows << ", round " << round;
        }
    }
}
}  // namespace

}  // namespace linefigs
