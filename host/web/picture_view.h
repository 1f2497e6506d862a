#pragma once

#include <cstdint>
#include <vector>

class Screen;

// The screen on the page: converts it to RGB through the conversion every
// backend uses, hands it to the page when it changed, and places it in the
// room the page has, as the window does.
class PictureView {
  public:
    PictureView(bool squarePixels, bool oneToOne);

    // Shows `screen` if anything visible changed since it was last shown.
    void show(const Screen& screen);
    // Shows `screen` even if it did not change (a new run, a new screen).
    void showAgain(const Screen& screen);
    // The page's size changed, or full screen came or went.
    void relayout();

  private:
    void place();

    bool squarePixels_;
    bool oneToOne_;
    const Screen* shown_ = nullptr;
    std::uint64_t shownRevision_ = 0;
    int width_ = 0;  // of the picture last shown
    std::vector<std::uint32_t> rgb_;
    std::vector<std::uint8_t> rgba_;
};
