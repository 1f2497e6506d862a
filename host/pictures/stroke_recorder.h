#pragma once

// The picture as the points and lines that drew it since the screen was last
// plain, in drawing order: what a vector picture (SVG) of it is made of.

#include <cstdint>
#include <vector>

#include "screen/screen.h"
#include "screen/screen_observer.h"

namespace linefigs {

struct Stroke {
    Point start;  // both ends on the screen; a point has start == end
    Point end;
    std::uint8_t colour = 0;
    bool point = false;  // set by plot rather than by a line

    friend bool operator==(const Stroke&, const Stroke&) = default;
};

class StrokeRecorder final : public ScreenObserver {
  public:
    // Watches `screen` from now on, starting from what it shows now.
    explicit StrokeRecorder(Screen& screen);
    ~StrokeRecorder();
    StrokeRecorder(const StrokeRecorder&) = delete;
    StrokeRecorder& operator=(const StrokeRecorder&) = delete;

    // The pixels the strokes were drawn over: empty when that was a plain
    // screen (every pixel colour 0), else colour numbers, baseWidth() a row.
    const std::vector<std::uint8_t>& base() const { return base_; }
    int baseWidth() const { return baseWidth_; }
    const std::vector<Stroke>& strokes() const { return strokes_; }

    void plotted(Point pixel, std::uint8_t colour) override;
    void lineDrawn(Point start, Point end, std::uint8_t colour) override;
    void cleared() override;
    void redrawn() override;

  private:
    void add(const Stroke& stroke);
    // The screen is plain but for the pixels of `latest`, just drawn.
    bool plainBut(const Stroke& latest);
    void takeBase();

    Screen& screen_;
    std::vector<std::uint8_t> base_;
    int baseWidth_ = 0;
    std::vector<Stroke> strokes_;
    std::vector<std::uint8_t> scratch_;  // the latest stroke alone, for plainBut()
};

}  // namespace linefigs
