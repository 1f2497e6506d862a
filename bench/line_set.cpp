#include "bench/line_set.h"

#include <algorithm>
#include <cstdlib>

namespace linefigs::bench {

namespace {

constexpr int lineCount = 4096;
constexpr std::uint32_t seed = 0x1f2e3d4cu;

// xorshift32: small, fast and the same everywhere, unlike the distributions
// of <random>, whose results differ between standard libraries.
class FixedGenerator {
  public:
    explicit FixedGenerator(std::uint32_t state) : state_(state) {}
    int below(int n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<int>(state_ % static_cast<std::uint32_t>(n));
    }

  private:
    std::uint32_t state_;
};

// A margin of a quarter of the screen on every side puts each coordinate off
// the screen about one time in three.
Point randomPoint(FixedGenerator& generator) {
    const int marginX = LineSet::width / 4;
    const int marginY = LineSet::height / 4;
    const int x = generator.below(LineSet::width + 2 * marginX) - marginX;
    const int y = generator.below(LineSet::height + 2 * marginY) - marginY;
    return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

LineSet makeLineSet() {
    LineSet set;
    FixedGenerator generator(seed);
    for (int i = 0; i < lineCount; ++i)
        set.points.push_back(randomPoint(generator));
    for (std::size_t i = 0; i < set.lineCount(); ++i) {
        const Point s = clampToScreen(set.from(i));
        const Point e = clampToScreen(set.to(i));
        set.pixelCount += std::max(std::abs(e.x - s.x), std::abs(e.y - s.y)) + 1;
    }
    return set;
}

}  // namespace

const LineSet& benchLineSet() {
    static const LineSet set = makeLineSet();
    return set;
}

Point clampToScreen(Point p) {
    return {std::clamp<std::int16_t>(p.x, 0, LineSet::width - 1),
            std::clamp<std::int16_t>(p.y, 0, LineSet::height - 1)};
}

void PixelOffsets::addLine(Point s, Point e, std::uint8_t colour) {
    const int dx = std::abs(e.x - s.x);
    const int dy = std::abs(e.y - s.y);
    const int sx = e.x >= s.x ? 1 : -1;
    const int sy = e.y >= s.y ? 1 : -1;
    const bool alongX = dy < dx;
    const int major = alongX ? dx : dy;
    const int minor = alongX ? dy : dx;
    for (int k = 0; k <= major; ++k) {
        const int along = k;
        const int across = major == 0 ? 0 : (major / 2 + k * minor) / major;
        const int x = s.x + sx * (alongX ? along : across);
        const int y = s.y + sy * (alongX ? across : along);
        offsets.push_back(static_cast<std::uint16_t>(y * LineSet::width + x));
    }
    lineStarts.push_back(static_cast<std::uint32_t>(offsets.size()));
    colours.push_back(colour);
}

PixelOffsets pixelOffsetsOf(const LineSet& set) {
    PixelOffsets result;
    for (std::size_t i = 0; i < set.lineCount(); ++i)
        result.addLine(clampToScreen(set.from(i)), clampToScreen(set.to(i)), LineSet::colourOf(i));
    return result;
}

// Bounds are taken into locals first: a byte store may alias anything, so
// otherwise the compiler would reload them from the vectors after every store.
void storePixels(std::uint8_t* pixels, const PixelOffsets& plan) {
    const std::uint16_t* offset = plan.offsets.data();
    const std::uint32_t* lineStart = plan.lineStarts.data();
    const std::uint8_t* colours = plan.colours.data();
    const std::size_t lineCount = plan.lineCount();
    for (std::size_t i = 0; i < lineCount; ++i) {
        const std::uint8_t colour = colours[i];
        const std::uint16_t* const end = plan.offsets.data() + lineStart[i + 1];
        for (; offset != end; ++offset)
            pixels[*offset] = colour;
    }
}

std::vector<std::uint8_t> referencePicture(const LineSet& set) {
    std::vector<std::uint8_t> picture(LineSet::width * LineSet::height);
    storePixels(picture.data(), pixelOffsetsOf(set));
    return picture;
}

}  // namespace linefigs::bench
