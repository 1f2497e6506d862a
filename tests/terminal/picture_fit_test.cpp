#include "host/terminal/picture_fit.h"

#include <gtest/gtest.h>
#include <ostream>

#include <cmath>

namespace linefigs {

namespace {
struct FitCase {
    const char* name;
    TerminalSize size;
    bool pixelPicture;
    PictureBox box;  // left, top, columns, rows, cellWidth, cellHeight
    ImageLimit limit{};
};
// ctest and gtest name a case by its name, not by its bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureFitting : public testing::TestWithParam<FitCase> {};

TEST_P(PictureFitting, FillsTheTerminalAtFourToThree) {
    const FitCase& c = GetParam();
    const PictureBox box = fitPicture(c.size, c.pixelPicture, c.limit);
    EXPECT_EQ(box, c.box) << "got " << box.left << "," << box.top << " " << box.columns << "x"
                          << box.rows << " cells of " << box.cellWidth << "x" << box.cellHeight;
    // Within one cell of 4:3 on the side that does not fill the terminal.
    const double width = box.columns * box.cellWidth;
    const double height = box.rows * box.cellHeight;
    EXPECT_LE(std::abs(width - height * 4 / 3), std::max(box.cellWidth, box.cellHeight * 4 / 3));
}

const FitCase fitCases[] = {
    // Cells of unknown size are taken as twice as tall as wide.
    {"WideTerminalLimitedByRows", {80, 24, 0, 0}, false, {8, 0, 64, 24, 10, 20}},
    {"NarrowTerminalLimitedByColumns", {100, 40, 0, 0}, false, {0, 1, 100, 38, 10, 20}},
    {"CellSizeFromPixels", {200, 50, 1600, 1000}, false, {16, 0, 167, 50, 8, 20}},
    {"SquareCells", {80, 40, 800, 400}, false, {13, 0, 53, 40, 10, 10}},
    {"PixelsTooFewToTrust", {80, 24, 1, 1}, false, {8, 0, 64, 24, 10, 20}},
    {"UnknownSizeTakenAsEightyByTwentyFour", {0, 0, 0, 0}, false, {8, 0, 64, 24, 10, 20}},
    // An image keeps off the last row, where it would scroll the screen.
    {"ImageKeepsOffTheLastRow", {80, 24, 800, 480}, true, {9, 0, 61, 23, 10, 20}},
    {"ImageInANarrowTerminal", {100, 40, 1000, 800}, true, {0, 0, 100, 38, 10, 20}},
    {"OneCellTerminal", {1, 1, 0, 0}, false, {0, 0, 1, 1, 10, 20}},
    {"OneCellTerminalImage", {1, 1, 0, 0}, true, {0, 0, 1, 1, 10, 20}},
    // An image the terminal would refuse as too large is made smaller and
    // centred: 160 x 50 cells of 10 x 20 take 1310 x 980 pixels.
    {"ImageWithinTheTerminalsLimit",
     {160, 50, 1600, 1000},
     true,
     {30, 5, 100, 38, 10, 20},
     {1000, 1000}},
    {"ImageWithinAWideLimit", {160, 50, 1600, 1000}, true, {48, 12, 64, 24, 10, 20}, {1600, 480}},
    {"LimitLargerThanTheTerminal",
     {100, 40, 1000, 800},
     true,
     {0, 0, 100, 38, 10, 20},
     {4096, 4096}},
    {"LimitBelowOneCell", {80, 24, 800, 480}, true, {39, 11, 1, 1, 10, 20}, {5, 5}},
};

INSTANTIATE_TEST_SUITE_P(Table, PictureFitting, testing::ValuesIn(fitCases),
                         [](const testing::TestParamInfo<FitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PictureFit, StaysInsideTheTerminalForEverySize) {
    for (int columns = 1; columns <= 300; columns += 7) {
        for (int rows = 1; rows <= 120; rows += 5) {
            for (const bool image : {false, true}) {
                const PictureBox box =
                    fitPicture({columns, rows, 0, 0}, image, {image ? 640 : 0, image ? 480 : 0});
                EXPECT_GE(box.left, 0);
                EXPECT_GE(box.top, 0);
                EXPECT_GE(box.columns, 1);
                EXPECT_GE(box.rows, 1);
                EXPECT_LE(box.left + box.columns, columns) << columns << "x" << rows;
                EXPECT_LE(box.top + box.rows, rows) << columns << "x" << rows;
                if (image) {
                    EXPECT_LE(box.columns * box.cellWidth, std::max(640, box.cellWidth));
                    EXPECT_LE(box.rows * box.cellHeight, std::max(480, box.cellHeight));
                }
            }
        }
    }
}
}  // namespace

}  // namespace linefigs
