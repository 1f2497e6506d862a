#pragma once

// A page that records what the web host asks of it, so the host's C++ runs
// natively in tests; host/web/page.cpp is the real one, in the browser.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/presenting/picture_layout.h"

namespace linefigs {

class Screen;

struct FakePage {
    // The picture as the page holds it, RGBA, updated only where told.
    std::vector<std::uint8_t> rgba;
    int width = 0;
    std::uint32_t border = 0;
    int shows = 0;
    int changedPixels = 0;  // in all rectangles the page was told of
    PixelRect placed{};
    bool oneToOne = false;
    int roomW = 1000;
    int roomH = 750;
    std::vector<std::string> states;
    std::vector<std::string> messages;      // told with each state, for the status line
    std::vector<std::string> descriptions;  // of the picture, in order
    std::vector<std::string> figures;       // the figure labels shown, in order
    int frames = 0;
    // Frames come at once, or with this rate as a display's would; then the
    // frames are counted from the first wait, and each show notes the frame
    // it came in.
    double displayHz = 0;
    std::chrono::steady_clock::time_point firstFrame{};
    long frame = 0;
    std::vector<long> shownInFrames;
    int timers = 0;
    int wakeWaits = 0;
    int releases = 0;  // of the streamed files
    // Runs at each wait, as the page's events would between turns.
    std::function<void()> onWait;
};

// The one page of the test binary; reset by each test.
FakePage& fakePage();

// What a whole conversion of the screen puts on the page, to hold against
// what the page was told piece by piece.
std::vector<std::uint8_t> freshRgba(const Screen& screen);

}  // namespace linefigs
