/*
 * Checks that changedTiles turns two pictures of one byte per pixel into rectangles over the tiles
 * where they differ. Each test alters a copy of a picture and passes both through runsOf.
 * Hand-placed changes are compared with exact rectangles; random ones are checked by counting how
 * often each pixel is covered.
 */
#include "host/presenting/changed_tiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

namespace linefigs {

// gtest finds this by argument-dependent lookup, so it stays in PixelRect's namespace, outside the
// unnamed one. The body is in sharp_scaler_test.cpp, which must be linked in too.
void PrintTo(const PixelRect& r, std::ostream* os);

namespace {

constexpr int tw = changedTileWidth;
constexpr int th = changedTileHeight;

// The stale rectangle at the start means equal pictures must empty the list, not just leave it
// alone.
std::vector<PixelRect> runsOf(const std::vector<std::uint8_t>& a,
                              const std::vector<std::uint8_t>& b, int w, int h) {
    std::vector<PixelRect> runs{{1, 2, 3, 4}};  // replaced, not added to
    changedTiles(a, b, w, h, runs);
    return runs;
}

TEST(ChangedTiles, TilesAlongABandMergeIntoRuns) {
    const int w = 320, h = 200;
    const std::vector<std::uint8_t> before(static_cast<std::size_t>(w) * h, 0);
    EXPECT_TRUE(runsOf(before, before, w, h).empty());

    auto after = before;
    const auto set = [&](int x, int y) { after[static_cast<std::size_t>(y) * w + x] = 3; };
    set(5 * tw + 3, 2 * th + 5);  // one tile
    EXPECT_EQ(runsOf(before, after, w, h), (std::vector<PixelRect>{{5 * tw, 2 * th, tw, th}}));
    set(6 * tw, 2 * th);                    // its neighbour in the same band: one run of two
    set(9 * tw + tw - 1, 2 * th + th - 1);  // a gap, then another
    set(0, h - 1);                          // the last band
    // Vector equality fixes the order too: bands downwards, left to right within a band. Tiles 7
    // and 8 are unchanged, so the run from tile 5 ends after two tiles and tile 9 starts another.
    EXPECT_EQ(runsOf(before, after, w, h),
              (std::vector<PixelRect>{
                  {5 * tw, 2 * th, 2 * tw, th}, {9 * tw, 2 * th, tw, th}, {0, h - th, tw, th}}));
}

TEST(ChangedTiles, PartTilesAtTheEdgesAreClipped) {
    const int w = 2 * tw + 5, h = 2 * th + 3;
    const std::vector<std::uint8_t> before(static_cast<std::size_t>(w) * h, 1);
    auto after = before;
    after[static_cast<std::size_t>(h - 1) * w + w - 1] = 2;
    EXPECT_EQ(runsOf(before, after, w, h), (std::vector<PixelRect>{{2 * tw, 2 * th, 5, 3}}));
    // All three tiles of the last band now differ, so the merged width is tw + tw + 5 = w.
    after[static_cast<std::size_t>(h - 1) * w] = 2;
    after[static_cast<std::size_t>(h - 1) * w + tw] = 2;
    EXPECT_EQ(runsOf(before, after, w, h), (std::vector<PixelRect>{{0, 2 * th, w, 3}}));
}

// Random scattered changes over both picture widths: every difference lies in
// exactly one rectangle, and every rectangle's tiles hold a difference.
TEST(ChangedTiles, EveryDifferenceIsCoveredOnceAndNoCleanTileIsReported) {
    std::mt19937 random(7);
    for (const int w : {320, 640}) {
        const int h = 200;
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(testing::Message() << "width " << w << " round " << round);
            std::vector<std::uint8_t> before(static_cast<std::size_t>(w) * h);
            for (auto& p : before)
                p = static_cast<std::uint8_t>(random() % 4);
            auto after = before;
            const int changes = static_cast<int>(random() % 60);
            // The XOR value is 1 to 3, so each step alters its pixel, but a second hit can restore
            // it (1, then 1 again). Differences are therefore read from the two pictures later.
            for (int i = 0; i < changes; ++i)
                after[random() % after.size()] ^= 1 + static_cast<std::uint8_t>(random() % 3);
            const auto runs = runsOf(before, after, w, h);
            std::vector<int> cover(after.size(), 0);
            for (const PixelRect& r : runs) {
                ASSERT_TRUE(r.x % tw == 0 && r.y % th == 0 && r.w > 0 && r.h == th &&
                            r.x + r.w <= w)
                    << r.x << "," << r.y << " " << r.w << "x" << r.h;
                // Going tile by tile catches an unchanged tile that a run's other tiles would
                // hide.
                for (int tx = r.x; tx < r.x + r.w; tx += tw) {
                    bool differs = false;
                    for (int y = r.y; y < r.y + r.h; ++y) {
                        for (int x = tx; x < tx + tw; ++x) {
                            const std::size_t i = static_cast<std::size_t>(y) * w + x;
                            ++cover[i];
                            differs = differs || before[i] != after[i];
                        }
                    }
                    ASSERT_TRUE(differs) << "clean tile at " << tx << "," << r.y;
                }
            }
            for (std::size_t i = 0; i < after.size(); ++i) {
                if (before[i] != after[i]) {
                    ASSERT_EQ(cover[i], 1) << "pixel " << i;
                }
                ASSERT_LE(cover[i], 1) << "pixel " << i;
            }
        }
    }
}

}  // namespace

}  // namespace linefigs
