#pragma once

#include <cstdint>
#include <vector>

#include "host/presenting/picture_layout.h"
#include "screen/screen.h"

namespace linefigs {

// The screen on the page: converts it to RGB through the conversion every
// backend uses, hands the page what changed since it was last shown, and
// places it in the room the page has, as the window does.
class PictureView {
  public:
    PictureView(bool squarePixels, bool oneToOne);

    // Shows `screen` if anything visible changed since it was last shown;
    // whether it did.
    bool show(const Screen& screen);
    // Shows the whole of `screen` (a new run, a new screen).
    void showAgain(const Screen& screen);
    // The page's size changed, or full screen came or went.
    void relayout();
    // The frame the picture fills on the page, in device pixels (what Save PNG
    // keeps the shape of).
    int frameWidth() const { return frameW_; }
    int frameHeight() const { return frameH_; }

  private:
    void place();
    void convert(const Screen& screen, const PixelRect& rect);

    bool squarePixels_;
    bool oneToOne_;
    const Screen* shown_ = nullptr;
    std::uint64_t shownRevision_ = 0;
    // What was shown last: its width (0 for the blank text mode), colours and pixels.
    int width_ = 0;
    int pageWidth_ = 0;  // of the picture on the page: 320 or 640
    int frameW_ = 0;
    int frameH_ = 0;
    ColourSelect colours_{};
    std::vector<std::uint8_t> pixels_;
    std::vector<PixelRect> runs_;
    std::vector<std::uint32_t> rgb_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace linefigs
