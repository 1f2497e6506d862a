#include "host/terminal/chafa_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linefigs {

namespace {
// iTerm2 scales the image into the cells itself: it carries no more pixels
// than the picture has, whatever the cells' size.
TEST(ChafaImage, Iterm2ImageFillsTheBoxWithThePicturesPixels) {
    ChafaImage image({PictureMode::Iterm2, ColourDepth::TrueColour});
    PictureBox box;
    box.columns = 100;
    box.rows = 38;
    box.cellWidth = 10;
    box.cellHeight = 20;
    image.setBox(box);
    const std::vector<std::uint32_t> rgb(320 * 200, 0x5555ff);
    const std::string iterm = image.paint(rgb, 320, 200);
    EXPECT_EQ(iterm.substr(0, 13), "\x1b]1337;File=i");
    EXPECT_NE(iterm.find("width=100;height=38"), std::string::npos) << iterm.substr(0, 80);
    // 4 x 6 pixels a cell (400 x 228) in base64, not the 1000 x 760 of the cells.
    EXPECT_LT(iterm.size(), 400u * 228u * 4u * 4u / 3u + 1000u);
}
}  // namespace

}  // namespace linefigs
