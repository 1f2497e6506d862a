/*
 * Paints test pictures with ChafaPainter and checks the symbols or image data that come out. Each
 * test runs in a fixture that first fixes the environment, then gives the painter a box in cells
 * where it needs one and hands it the pixels. A painter keeps state between paints, so several
 * tests compare one that has already painted with a fresh one given the same box and picture.
 * Symbol frames are cut into rows here and into cells by splitCells, so that their size can be
 * counted.
 */
#include "host/terminal/chafa_painter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "host/terminal/row_updates.h"

namespace {
// chafa reads the terminal from the environment: make it a known one.
void useKnownTerminal() {
    // These would otherwise leak in from the terminal or session the tests are started from and
    // could change the result.
    for (const char* name :
         {"TMUX", "TERM_PROGRAM", "VTE_VERSION", "KITTY_WINDOW_ID", "KONSOLE_VERSION", "WT_SESSION",
          "MLTERM", "ALACRITTY_LOG", "SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"}) {
        unsetenv(name);
    }
    setenv("TERM", "xterm-256color", 1);
    setenv("COLORTERM", "truecolor", 1);
}

// Pixels are 0xRRGGBB, row after row. The height stays 200; only the width can change.
struct Picture {
    int width = 320;
    int height = 200;
    std::vector<std::uint32_t> rgb = std::vector<std::uint32_t>(320 * 200, 0x0000aa);

    // Fills the whole picture anew, so lines drawn before are gone.
    void resize(int w, std::uint32_t fill) {
        width = w;
        rgb.assign(static_cast<std::size_t>(width) * height, fill);
    }
    // Takes one step per pixel along the longer axis and includes both ends, which must lie inside
    // the picture. From (0, 0) to (319, 199) there are 319 steps, and step 160 falls on (160, 99).
    // A line of a single point has no steps and must not divide by them.
    void line(int x0, int y0, int x1, int y1, std::uint32_t colour) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            const int x = steps == 0 ? x0 : x0 + (x1 - x0) * i / steps;
            const int y = steps == 0 ? y0 : y0 + (y1 - y0) * i / steps;
            rgb[static_cast<std::size_t>(y) * width + x] = colour;
        }
    }
};

// Line breaks separate rows rather than end them: a frame with ten of them has eleven rows, and an
// empty frame gives one empty row.
std::vector<std::string> rowsOf(const std::string& frame) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = frame.find('\n', start);
        rows.push_back(frame.substr(start, end - start));
        if (end == std::string::npos) return rows;
        start = end + 1;
    }
}

// Leaves the cell's size in pixels at its default; the image tests set it themselves.
PictureBox box(int columns, int rows) {
    PictureBox b;
    b.columns = columns;
    b.rows = rows;
    return b;
}

class ChafaPainterTest : public testing::Test {
  protected:
    // Runs before the test body, so the environment is in place when the painter is constructed.
    void SetUp() override { useKnownTerminal(); }
};

TEST_F(ChafaPainterTest, SymbolFrameHasOneRowPerCellRowAndOneCellPerColumn) {
    ChafaPainter painter(PictureMode::symbols);
    painter.setBox(box(37, 11));
    Picture picture;
    picture.line(0, 0, 319, 199, 0xffff55);
    const std::vector<std::string> rows = rowsOf(painter.paint(picture.rgb, 320, 200));
    ASSERT_EQ(rows.size(), 11u);
    for (const std::string& row : rows) {
        const auto cells = splitCells(row);
        // Stops here if the row could not be split, since the next line reads the result.
        ASSERT_TRUE(cells.has_value());
        EXPECT_EQ(cells->cells.size(), 37u);
    }
}

// Only the tiles whose pixels changed are worked out again; the frame must
// come out as a painter that sees the picture for the first time makes it.
TEST_F(ChafaPainterTest, ChangedPicturePaintsAsIfPaintedAfresh) {
    ChafaPainter painter(PictureMode::symbols);
    painter.setBox(box(53, 19));
    Picture picture;
    // The first paint gives the painter an earlier picture to compare with; without it round 0
    // would be a first paint as well.
    painter.paint(picture.rgb, picture.width, picture.height);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(0, 319);
    std::uniform_int_distribution<int> y(0, 199);
    // The last colour is the picture's own background, so some lines erase what earlier ones drew.
    const std::uint32_t colours[] = {0x55ff55, 0xff5555, 0xffff55, 0x0000aa};
    for (int round = 0; round < 12; ++round) {
        // One to three lines a round. Round 5 draws three, with colours 1, 2 and 3 of the table.
        for (int i = 0; i <= round % 3; ++i) {
            picture.line(x(random), y(random), x(random), y(random), colours[(round + i) % 4]);
        }
        // The corners, where tiles and rows end.
        if (round == 5) picture.line(319, 0, 319, 199, 0xffffff);
        if (round == 6) picture.line(0, 199, 319, 199, 0xffffff);
        const std::string frame = painter.paint(picture.rgb, picture.width, picture.height);
        // Made anew each round, so nothing from earlier rounds can reach its frame.
        ChafaPainter fresh(PictureMode::symbols);
        fresh.setBox(box(53, 19));
        ASSERT_EQ(frame, fresh.paint(picture.rgb, picture.width, picture.height))
            << "round " << round;
    }
}

TEST_F(ChafaPainterTest, NewBackgroundAndNewWidthRepaintEverything) {
    ChafaPainter painter(PictureMode::symbols);
    painter.setBox(box(40, 15));
    Picture picture;
    picture.line(10, 10, 300, 180, 0x55ffff);
    painter.paint(picture.rgb, picture.width, picture.height);
    // The width doubles and the background changes at once, and both change again below, on the
    // same painter.
    picture.resize(640, 0x000000);
    picture.line(0, 100, 639, 100, 0xffffff);
    const std::string wide = painter.paint(picture.rgb, picture.width, picture.height);
    picture.resize(320, 0xff5555);
    const std::string narrow = painter.paint(picture.rgb, picture.width, picture.height);

    ChafaPainter fresh(PictureMode::symbols);
    fresh.setBox(box(40, 15));
    EXPECT_EQ(narrow, fresh.paint(picture.rgb, picture.width, picture.height));
    // Guards against a painter that returns its earlier frame whatever it is given.
    EXPECT_NE(wide, narrow);
}

TEST_F(ChafaPainterTest, NewBoxRepaintsAtItsSize) {
    ChafaPainter painter(PictureMode::symbols);
    painter.setBox(box(40, 15));
    Picture picture;
    painter.paint(picture.rgb, picture.width, picture.height);
    // Only the box changes; the pixels are the same as in the paint before, so unchanged pixels
    // must not keep the old frame alive.
    painter.setBox(box(20, 7));
    const std::vector<std::string> rows = rowsOf(painter.paint(picture.rgb, 320, 200));
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(splitCells(rows[0])->cells.size(), 20u);
}

TEST_F(ChafaPainterTest, TrueColourTerminalGetsTrueColourSymbols) {
    // With no mode given the painter picks one itself, from the environment set up above.
    ChafaPainter painter(std::nullopt);
    EXPECT_EQ(painter.style(), (TerminalStyle{PictureMode::symbols, ColourDepth::trueColour}));
    // Light blue, the menu's background, exactly.
    EXPECT_EQ(painter.background(9), "\x1b[48;2;85;85;255m");
}

TEST_F(ChafaPainterTest, SixelPictureIsOneImage) {
    ChafaPainter painter(PictureMode::sixels);
    PictureBox b = box(32, 12);
    // Sixels are real pixels, so the cell's size matters: 32 x 12 cells of 10 x 20 make a box of
    // 320 x 240.
    b.cellWidth = 10;
    b.cellHeight = 20;
    painter.setBox(b);
    Picture picture;
    const std::string image = painter.paint(picture.rgb, 320, 200);
    // DCS ... q, the sixel data, then ST.
    ASSERT_GE(image.size(), 4u);
    EXPECT_EQ(image.substr(0, 2), "\x1bP");
    EXPECT_NE(image.find('q'), std::string::npos);
    EXPECT_EQ(image.substr(image.size() - 2), "\x1b\\");
}
// The terminal scales a kitty image into its cells, and chafa sends it
// uncompressed: it carries no more pixels than the picture has.
TEST_F(ChafaPainterTest, KittyImageHasAboutThePicturesPixels) {
    ChafaPainter painter(PictureMode::kitty);
    PictureBox b = box(100, 38);
    b.cellWidth = 10;
    b.cellHeight = 20;
    painter.setBox(b);
    Picture picture;
    const std::string image = painter.paint(picture.rgb, 320, 200);
    // The search starts at 1 to pass the opening Esc, which leaves the first sequence up to its
    // terminator. 400 x 228 is 4 x 6 pixels for each of the 100 x 38 cells, where the cells
    // themselves cover 1000 x 760.
    EXPECT_EQ(image.substr(0, image.find('\x1b', 1)), "\x1b_Ga=T,f=32,s=400,v=228,c=100,r=38,m=1");
}
}  // namespace
