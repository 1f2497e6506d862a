/*
 * Scales a picture into its frame through tables built once per layout. setLayout must come first:
 * it works out which source pixels each output column and row reads, and the inverse, which
 * outputs a source pixel reaches. For a changed rectangle, scale looks up that output range,
 * scales the needed source rows across into two buffers, and blends those buffers downwards into
 * the output. Consecutive output rows mostly read the same source rows, so the buffers and plain
 * row copies save most of the work.
 */
#include "host/presenting/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace linefigs {

namespace {
// Per channel: a + (b - a) * weight / 256, red and blue together.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    if (weight == 0) return a;
    const std::uint32_t keep = 256 - weight;
    // Red and blue share one multiplication because the weights add up to 256: blue times 256
    // still ends below bit 16, where red starts, and red still fits in 32 bits.
    const std::uint32_t redBlue =
        (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const std::uint32_t green =
        (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
    return redBlue | green;
}
}  // namespace

// Maps each output pixel to a place in the prescaled picture, then back to source pixels. With 200
// rows prescaled by 5 into 1080, output row 5 lands at 4.59, between prescaled rows 4 and 5, so it
// blends source rows 0 and 1 with weight 152; row 4 lands at 3.67, wholly inside source row 0.
std::vector<SharpScaler::Tap> SharpScaler::taps(int frame, int source, int prescale) {
    std::vector<Tap> result(static_cast<std::size_t>(std::max(frame, 0)));
    const int prescaled = source * prescale;
    for (int o = 0; o < frame; ++o) {
        // Texel centres, as a graphics processor samples the prescaled picture.
        double u = (o + 0.5) * prescaled / frame - 0.5;
        // The outermost outputs can fall beyond the first or last texel centre; they take the edge
        // pixel unblended.
        u = std::clamp(u, 0.0, static_cast<double>(prescaled - 1));
        const int i0 = static_cast<int>(std::floor(u));
        const int i1 = std::min(i0 + 1, prescaled - 1);
        Tap tap{i0 / prescale, i1 / prescale, 0};
        if (tap.s0 != tap.s1) {
            tap.weight = static_cast<std::uint32_t>(std::lround((u - i0) * 256));
            // A weight that rounds to 0 or 256 becomes a tap on one pixel. Reach then leaves out a
            // pixel that adds nothing, and taps with the same result compare equal.
            if (tap.weight == 0) tap.s1 = tap.s0;
            if (tap.weight == 256) tap = {tap.s1, tap.s1, 0};
        }
        result[static_cast<std::size_t>(o)] = tap;
    }
    return result;
}

// In the example of 1080 rows, output row 5 blends source rows 0 and 1, so last[0] and first[1]
// are both 5: a change to either row repaints it.
SharpScaler::Reach SharpScaler::reach(const std::vector<Tap>& taps, int source) {
    Reach result;
    result.first.resize(static_cast<std::size_t>(std::max(source, 0)));
    result.last.resize(result.first.size());
    const int n = static_cast<int>(taps.size());
    // Taps never go back, so one walk each way finds every bound.
    int o = 0;
    for (int s = 0; s < source; ++s) {
        while (o < n && std::max(taps[o].s0, taps[o].s1) < s)
            ++o;
        result.first[static_cast<std::size_t>(s)] = o;
    }
    o = n - 1;
    for (int s = source - 1; s >= 0; --s) {
        while (o >= 0 && taps[o].s0 > s)
            --o;
        result.last[static_cast<std::size_t>(s)] = o;
    }
    return result;
}

void SharpScaler::setLayout(int sourceW, int sourceH, const PictureLayout& layout) {
    sourceW_ = sourceW;
    sourceH_ = sourceH;
    frame_ = layout.frame;
    columns_ = taps(frame_.w, sourceW, layout.prescaleX);
    rows_ = taps(frame_.h, sourceH, layout.prescaleY);
    columnReach_ = reach(columns_, sourceW);
    rowReach_ = reach(rows_, sourceH);
    columnsBlend_ =
        std::any_of(columns_.begin(), columns_.end(), [](const Tap& t) { return t.weight != 0; });
    for (auto& row : across_)
        row.assign(static_cast<std::size_t>(std::max(frame_.w, 0)), 0);
    // No source row is numbered -1, so nothing scaled for the former layout is taken up again.
    acrossRow_[0] = acrossRow_[1] = -1;
}

// Fills a slot with `count` output columns, of which out[0] is output column `first`, not column
// 0. The pointer holds until the slot is filled again.
const std::uint32_t* SharpScaler::sourceRow(std::span<const std::uint32_t> source, int row,
                                            int first, int count, int slot) {
    std::uint32_t* out = across_[slot].data();
    const std::uint32_t* in = source.data() + static_cast<std::size_t>(row) * sourceW_;
    const Tap* tap = columns_.data() + first;
    if (columnsBlend_) {
        for (int i = 0; i < count; ++i)
            out[i] = blend(in[tap[i].s0], in[tap[i].s1], tap[i].weight);
    } else {
        for (int i = 0; i < count; ++i)
            out[i] = in[tap[i].s0];
    }
    acrossRow_[slot] = row;
    return out;
}

PixelRect SharpScaler::scale(std::span<const std::uint32_t> source, PixelRect changed,
                             std::uint32_t* out, int pitch) {
    if (changed.w <= 0 || changed.h <= 0 || frame_.w <= 0 || frame_.h <= 0) return {};
    // The changed rectangle is clipped to the source, as its edges index the reach tables; right
    // and bottom are inclusive.
    const int left = std::max(changed.x, 0);
    const int right = std::min(changed.x + changed.w, sourceW_) - 1;
    const int top = std::max(changed.y, 0);
    const int bottom = std::min(changed.y + changed.h, sourceH_) - 1;
    if (left > right || top > bottom) return {};
    const int x0 = columnReach_.first[static_cast<std::size_t>(left)];
    const int x1 = columnReach_.last[static_cast<std::size_t>(right)];
    const int y0 = rowReach_.first[static_cast<std::size_t>(top)];
    const int y1 = rowReach_.last[static_cast<std::size_t>(bottom)];
    if (x0 > x1 || y0 > y1) return {};
    const int count = x1 - x0 + 1;
    // The rows scaled across hold only this call's columns.
    acrossRow_[0] = acrossRow_[1] = -1;
    const std::uint32_t* previous = nullptr;
    for (int y = y0; y <= y1; ++y) {
        const Tap& tap = rows_[static_cast<std::size_t>(y)];
        std::uint32_t* line =
            out + static_cast<std::ptrdiff_t>(frame_.y + y) * pitch + frame_.x + x0;
        // An equal tap means an equal row, blended or not, so the row just written is copied.
        if (previous != nullptr && tap == rows_[static_cast<std::size_t>(y - 1)]) {
            std::memcpy(line, previous, static_cast<std::size_t>(count) * 4);
            previous = line;
            continue;
        }
        // Keep whichever scaled row the next output row reads again.
        auto rowFor = [&](int row) {
            for (int slot = 0; slot < 2; ++slot) {
                if (acrossRow_[slot] == row)
                    return static_cast<const std::uint32_t*>(across_[slot].data());
            }
            // A slot that holds either row of this tap is spared. Without that, fetching s1 could
            // overwrite the buffer `a` points to before the two are blended.
            const int slot = acrossRow_[0] == tap.s0 || acrossRow_[0] == tap.s1 ? 1 : 0;
            return sourceRow(source, row, x0, count, slot);
        };
        const std::uint32_t* a = rowFor(tap.s0);
        if (tap.weight == 0) {
            std::memcpy(line, a, static_cast<std::size_t>(count) * 4);
        } else {
            const std::uint32_t* b = rowFor(tap.s1);
            for (int i = 0; i < count; ++i)
                line[i] = blend(a[i], b[i], tap.weight);
        }
        previous = line;
    }
    return {frame_.x + x0, frame_.y + y0, count, y1 - y0 + 1};
}

}  // namespace linefigs
