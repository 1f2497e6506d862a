#include "host/window/damage_boxes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace linefigs {

namespace {

constexpr int frameW = 960;
constexpr int frameH = 720;

std::int64_t areaOf(const std::vector<PixelRect>& rects) {
    std::int64_t sum = 0;
    for (const PixelRect& r : rects)
        sum += static_cast<std::int64_t>(r.w) * r.h;
    return sum;
}

// Every pixel of `rects` lies in one of `boxes`.
bool covers(const std::vector<PixelRect>& boxes, const std::vector<PixelRect>& rects) {
    std::vector<std::uint8_t> in(static_cast<std::size_t>(frameW) * frameH, 0);
    for (const PixelRect& b : boxes) {
        for (int y = b.y; y < b.y + b.h; ++y) {
            for (int x = b.x; x < b.x + b.w; ++x)
                in[static_cast<std::size_t>(y) * frameW + x] = 1;
        }
    }
    for (const PixelRect& r : rects) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                if (in[static_cast<std::size_t>(y) * frameW + x] == 0) return false;
            }
        }
    }
    return true;
}

// The spans a line of the picture leaves, a row of frame pixels 4 high per
// picture row, from (x, y) `rows` rows down, moving `slope` pixels a row.
std::vector<PixelRect> lineSpans(int x, int y, int rows, int slope) {
    std::vector<PixelRect> spans;
    for (int i = 0; i < rows; ++i)
        spans.push_back({x + i * slope, y + i * 4, std::max(3, slope < 0 ? -slope : slope), 4});
    return spans;
}

std::vector<PixelRect> joined(std::vector<PixelRect> a, const std::vector<PixelRect>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Case {
    std::string name;
    std::vector<PixelRect> rects;
    std::size_t most;
    std::size_t boxes;         // how many come out
    std::int64_t largestArea;  // at most this many pixels damaged
};

TEST(MergeDamage, FewBoxesThatCoverEveryChangeAndStayNearIt) {
    const std::vector<PixelRect> twoLines =
        joined(lineSpans(40, 20, 60, 3), lineSpans(900, 400, 60, -3));
    const std::vector<Case> cases = {
        {"nothing", {}, 4, 0, 0},
        {"one rectangle stays itself", {{10, 20, 30, 4}}, 4, 1, 120},
        {"empty rectangles count for nothing", {{10, 20, 0, 4}, {5, 5, 3, 0}}, 4, 0, 0},
        {"two far apart stay apart", {{0, 0, 10, 10}, {900, 700, 10, 10}}, 4, 2, 200},
        // One box is the bounding box, and nothing more.
        {"one box at most", {{0, 0, 10, 10}, {900, 700, 10, 10}}, 1, 1, 910 * 710},
        // Two diagonal lines at opposite corners: their bounding box is most
        // of the frame; boxes along the lines are a small part of it.
        {"two diagonal lines", twoLines, 4, 4, 900 * 640 / 4},
        // A row's neighbouring spans, as a step leaves them, become one box.
        {"spans side by side",
         {{100, 100, 20, 4}, {120, 100, 20, 4}, {100, 104, 40, 4}},
         4,
         1,
         40 * 8},
    };
    for (const Case& c : cases) {
        std::vector<PixelRect> boxes{{1, 1, 1, 1}};  // replaced, not added to
        mergeDamage(c.rects, c.most, boxes);
        EXPECT_EQ(boxes.size(), c.boxes) << c.name;
        EXPECT_TRUE(covers(boxes, c.rects)) << c.name;
        EXPECT_LE(areaOf(boxes), c.largestArea) << c.name;
    }
}

}  // namespace

}  // namespace linefigs
