#include "host/window/frame_painter.h"

#include <algorithm>

#include "host/presenting/changed_tiles.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

namespace {
// Unchanged pixels that may lie inside one span of a row: scaling a pixel
// costs less than the blended edges of one more span.
constexpr int spanGap = 3;

// Fills `frame` but `picture` with `colour`.
void fillBorder(std::uint32_t* pixels, int pitch, const PixelRect& frame, const PixelRect& picture,
                std::uint32_t colour) {
    for (int y = frame.y; y < frame.y + frame.h; ++y) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        const bool crossed = y >= picture.y && y < picture.y + picture.h && picture.w > 0;
        if (!crossed) {
            std::fill_n(row + frame.x, frame.w, colour);
            continue;
        }
        std::fill(row + frame.x, row + picture.x, colour);
        std::fill(row + picture.x + picture.w, row + frame.x + frame.w, colour);
    }
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w);
    const int y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

std::span<const PixelRect> FramePainter::paint(const Screen& screen, bool whole,
                                               std::uint32_t* pixels, int frameW, int frameH,
                                               int pitch) {
    written_.clear();
    spans_.clear();
    const int width = screen.width();
    whole = look_.update(screen, whole, frameW, frameH);
    if (!whole && width == 0) return {};  // the text mode's black stays
    const std::uint32_t border = look_.border;
    const std::array<std::uint32_t, 4>& colours = look_.colours;
    const std::size_t count = static_cast<std::size_t>(width) * Screen::height;
    const std::span<const std::uint8_t> now(screen.pixels(), count);
    if (whole) {
        written_.push_back({0, 0, frameW, frameH});
        spans_.push_back({0, 0, frameW, frameH});
        if (width == 0) {
            fillBorder(pixels, pitch, {0, 0, frameW, frameH}, {0, 0, 0, 0}, border);
            return written_;
        }
        const PictureLayout layout =
            layoutPicture(frameW, frameH, width, Screen::height, squarePixels_);
        // The picture covers its frame, so only the border around it is
        // filled: on a large screen that is half the pixels of a new figure.
        fillBorder(pixels, pitch, {0, 0, frameW, frameH}, layout.frame, border);
        scaler_.setLayout(width, Screen::height, layout);
        rgb_.resize(count);
        renderRgb(screen, rgb_);
        scaler_.scale(rgb_, {0, 0, width, Screen::height}, pixels, pitch);
        shown_.assign(now.begin(), now.end());
        return written_;
    }
    changedTiles(shown_, now, width, Screen::height, changed_);
    // Within each run of changed tiles only the spans of each row that changed
    // are converted and scaled; the run is sent as one rectangle. A blended
    // output pixel that reads two changed spans is written with each, the
    // second time with both converted. The pixels around a span did not
    // change, so what rgb_ holds of them is still right.
    for (const PixelRect& run : changed_) {
        PixelRect sent;
        for (int y = run.y; y < run.y + run.h; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * width;
            std::uint8_t* before = shown_.data() + row;
            const std::uint8_t* after = now.data() + row;
            const int end = run.x + run.w;
            int x = run.x;
            for (;;) {
                while (x < end && before[x] == after[x])
                    ++x;
                if (x == end) break;
                // A span ends where `spanGap` pixels in a row stayed: the
                // lines crossing one band are scaled each alone, not with
                // the unchanged pixels between them.
                const int first = x;
                int last = x;
                while (x < end && x - last <= spanGap) {
                    if (before[x] != after[x]) last = x;
                    ++x;
                }
                std::copy(after + first, after + last + 1, before + first);
                std::uint32_t* converted = rgb_.data() + row;
                for (int c = first; c <= last; ++c)
                    converted[c] = colours[after[c] & 3u];
                const PixelRect span =
                    scaler_.scale(rgb_, {first, y, last - first + 1, 1}, pixels, pitch);
                if (span.w > 0 && span.h > 0) spans_.push_back(span);
                sent = unite(sent, span);
                x = last + 1;
            }
        }
        if (sent.w > 0 && sent.h > 0) written_.push_back(sent);
    }
    return written_;
}

}  // namespace linefigs
