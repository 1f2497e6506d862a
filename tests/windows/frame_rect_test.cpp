#include "host/windows/frame_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/presenting/changed_tiles.h"

namespace linefigs {

namespace {

// Every tile of a picture stretched on its own, as the window presents what
// changed, must cover exactly its share of the frame: no gap shows the
// border through, no overlap draws a pixel from two tiles.
TEST(FrameRect, TilesCoverTheFrameOnceWhateverItsSize) {
    for (const PixelRect frame :
         {PixelRect{0, 0, 640, 480}, PixelRect{117, 0, 666, 500}, PixelRect{0, 50, 800, 600},
          PixelRect{3, 7, 999, 563}, PixelRect{0, 0, 137, 91}}) {
        for (const int width : {320, 640}) {
            std::vector<int> covered(static_cast<std::size_t>(frame.w) * frame.h, 0);
            for (int y = 0; y < 200; y += changedTileHeight) {
                for (int x = 0; x < width; x += changedTileWidth) {
                    const PixelRect to =
                        frameRectOf({x, y, changedTileWidth, changedTileHeight}, frame, width, 200);
                    for (int row = to.y; row < to.y + to.h; ++row) {
                        for (int column = to.x; column < to.x + to.w; ++column) {
                            ASSERT_GE(column, frame.x);
                            ASSERT_LT(column, frame.x + frame.w);
                            ASSERT_GE(row, frame.y);
                            ASSERT_LT(row, frame.y + frame.h);
                            ++covered[static_cast<std::size_t>(row - frame.y) * frame.w +
                                      (column - frame.x)];
                        }
                    }
                }
            }
            for (std::size_t i = 0; i < covered.size(); ++i) {
                ASSERT_EQ(covered[i], 1) << "frame " << frame.w << "x" << frame.h << ", width "
                                         << width << ", pixel " << i;
            }
        }
    }
}

TEST(FrameRect, WholeFactorsPlaceEachPixelExactly) {
    const PixelRect frame{100, 20, 960, 720};  // 3 x 3.6 for 320 x 200
    EXPECT_EQ(frameRectOf({0, 0, 320, 200}, frame, 320, 200), frame);
    EXPECT_EQ(frameRectOf({16, 8, 16, 8}, PixelRect{0, 0, 640, 400}, 320, 200),
              (PixelRect{32, 16, 32, 16}));
    EXPECT_EQ(frameRectOf({319, 199, 1, 1}, PixelRect{5, 5, 640, 400}, 320, 200),
              (PixelRect{643, 403, 2, 2}));
}

}  // namespace

}  // namespace linefigs
