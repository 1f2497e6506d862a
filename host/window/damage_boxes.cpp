#include "host/window/damage_boxes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace linefigs {

namespace {
using Area = std::int64_t;

Area area(const PixelRect& r) {
    return static_cast<Area>(r.w) * r.h;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// What merging two boxes adds to the area covered (overlaps counted twice, so
// overlapping boxes merge first).
Area added(const PixelRect& a, const PixelRect& b) {
    return area(unite(a, b)) - area(a) - area(b);
}

// A first pass that keeps the last one cheap: each rectangle joins the box
// of the cell of a coarse grid its middle lies in, so that lines far apart
// stay apart and the last pass merges a few dozen boxes at most.
constexpr int gridCells = 8;
}  // namespace

void mergeDamage(std::span<const PixelRect> rects, std::size_t most,
                 std::vector<PixelRect>& boxes) {
    boxes.clear();
    most = std::max<std::size_t>(most, 1);
    int x0 = std::numeric_limits<int>::max();
    int y0 = x0;
    int x1 = std::numeric_limits<int>::min();
    int y1 = x1;
    for (const PixelRect& r : rects) {
        if (r.w <= 0 || r.h <= 0) continue;
        x0 = std::min(x0, r.x);
        y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w);
        y1 = std::max(y1, r.y + r.h);
    }
    if (x0 >= x1) return;
    const int cellW = std::max(1, (x1 - x0 + gridCells - 1) / gridCells);
    const int cellH = std::max(1, (y1 - y0 + gridCells - 1) / gridCells);
    std::array<PixelRect, gridCells * gridCells> cells{};
    for (const PixelRect& r : rects) {
        if (r.w <= 0 || r.h <= 0) continue;
        const int cx = std::min((r.x + r.w / 2 - x0) / cellW, gridCells - 1);
        const int cy = std::min((r.y + r.h / 2 - y0) / cellH, gridCells - 1);
        PixelRect& cell = cells[static_cast<std::size_t>(cy * gridCells + cx)];
        cell = cell.w == 0 ? r : unite(cell, r);
    }
    for (const PixelRect& cell : cells) {
        if (cell.w > 0) boxes.push_back(cell);
    }
    // Past `most`, and while two boxes merge into no more than their own area.
    while (boxes.size() > 1) {
        std::size_t bestI = 0;
        std::size_t bestJ = 1;
        Area best = std::numeric_limits<Area>::max();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Area cost = added(boxes[i], boxes[j]);
                if (cost < best) {
                    best = cost;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        if (boxes.size() <= most && best > 0) break;
        boxes[bestI] = unite(boxes[bestI], boxes[bestJ]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

}  // namespace linefigs
