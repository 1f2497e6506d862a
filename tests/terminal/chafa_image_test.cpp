#include "host/terminal/chafa_image.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
PictureBox box(int columns, int rows) {
    PictureBox b;
    b.columns = columns;
    b.rows = rows;
    b.cellWidth = 10;
    b.cellHeight = 20;
    return b;
}

TEST(ChafaImage, SixelPictureIsOneImageInTheScreensColours) {
    ChafaImage image({PictureMode::sixels, ColourDepth::trueColour});
    image.setBox(box(32, 12));
    std::vector<std::uint32_t> rgb(320 * 200, 0x5555ff);
    for (int x = 0; x < 320; ++x)
        rgb[100 * 320 + x] = 0xffff55;
    const std::string sixels = image.paint(rgb, 320, 200);
    // DCS ... q, the sixel data, then ST.
    ASSERT_GE(sixels.size(), 4u);
    EXPECT_EQ(sixels.substr(0, 2), "\x1bP");
    EXPECT_NE(sixels.find('q'), std::string::npos);
    EXPECT_EQ(sixels.substr(sixels.size() - 2), "\x1b\\");
    // The colour registers the pixels use (in per cent) are light blue and
    // yellow exactly: nothing blended, nothing dithered.
    std::map<std::string, std::string> registers;  // number -> colour
    std::set<std::string> used;
    for (std::size_t at = sixels.find('#'); at != std::string::npos;
         at = sixels.find('#', at + 1)) {
        std::size_t end = at + 1;
        while (end < sixels.size() && std::isdigit(static_cast<unsigned char>(sixels[end])) != 0)
            ++end;
        const std::string number = sixels.substr(at + 1, end - at - 1);
        if (sixels.compare(end, 3, ";2;") == 0) {
            std::size_t colourEnd = end + 3;
            while (colourEnd < sixels.size() &&
                   (std::isdigit(static_cast<unsigned char>(sixels[colourEnd])) != 0 ||
                    sixels[colourEnd] == ';')) {
                ++colourEnd;
            }
            registers[number] = sixels.substr(end + 3, colourEnd - end - 3);
        } else if (sixels.compare(end, 5, "!255?") != 0) {
            used.insert(number);  // a register drawn with (not a band left empty)
        }
    }
    std::set<std::string> colours;
    for (const std::string& number : used)
        colours.insert(registers[number]);
    EXPECT_EQ(colours, (std::set<std::string>{"33;33;100", "100;100;33"})) << sixels.substr(0, 300);
}
}  // namespace
