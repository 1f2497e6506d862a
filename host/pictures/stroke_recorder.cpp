#include "host/pictures/stroke_recorder.h"

#include <algorithm>

#include "screen/line_stepping.h"

namespace linefigs {

namespace {
// A screen that never turns plain again would keep every stroke; beyond
// this many the picture starts again from its pixels.
constexpr std::size_t mostStrokes = 1'000'000;
}  // namespace

StrokeRecorder::StrokeRecorder(Screen& screen) : screen_(screen) {
    takeBase();
    screen_.setObserver(this);
}

StrokeRecorder::~StrokeRecorder() {
    screen_.setObserver(nullptr);
}

void StrokeRecorder::plotted(Point pixel, std::uint8_t colour) {
    add({pixel, pixel, colour, true});
}

void StrokeRecorder::lineDrawn(Point start, Point end, std::uint8_t colour) {
    // A line starts on the pixel a plot just set: that point no longer shows.
    if (!strokes_.empty() && strokes_.back().point && strokes_.back().start == start) {
        strokes_.pop_back();
    }
    add({start, end, colour, false});
}

void StrokeRecorder::cleared() {
    base_.clear();
    baseWidth_ = screen_.width();
    strokes_.clear();
}

void StrokeRecorder::redrawn() {
    takeBase();
}

void StrokeRecorder::add(const Stroke& stroke) {
    if (!strokes_.empty() && strokes_.back() == stroke) return;  // drawn again: the same pixels
    // The first stroke in a drawing colour after background ones may begin
    // a figure on a screen its erase pass has left plain.
    if (stroke.colour != 0 && !strokes_.empty() && strokes_.back().colour == 0 &&
        plainBut(stroke)) {
        base_.clear();
        strokes_.clear();
    }
    if (strokes_.size() >= mostStrokes) {
        takeBase();
        return;
    }
    strokes_.push_back(stroke);
}

bool StrokeRecorder::plainBut(const Stroke& latest) {
    const int width = screen_.width();
    const std::size_t count = static_cast<std::size_t>(width) * Screen::height;
    scratch_.assign(count, 0);
    stepLine(scratch_.data(), width, latest.start, latest.end, 1);
    const std::uint8_t* pixels = screen_.pixels();
    for (std::size_t i = 0; i < count; ++i) {
        if (pixels[i] != 0 && scratch_[i] == 0) return false;
    }
    return true;
}

void StrokeRecorder::takeBase() {
    strokes_.clear();
    baseWidth_ = screen_.width();
    base_.clear();
    if (screen_.mode() == ScreenMode::Text) return;
    const std::size_t count = static_cast<std::size_t>(baseWidth_) * Screen::height;
    const std::uint8_t* pixels = screen_.pixels();
    if (std::all_of(pixels, pixels + count, [](std::uint8_t p) { return p == 0; })) return;
    base_.assign(pixels, pixels + count);
}

}  // namespace linefigs
