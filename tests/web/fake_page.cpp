/*
 * Plays the browser page inside the test binary. The functions in namespace page write what they
 * are told into the one FakePage that fakePage() hands out, and a test sets its room, display rate
 * and onWait before the run. showPicture copies only the rectangles it is given, so a changed
 * pixel left out of them stays stale and differs from freshRgba. The waits count themselves first
 * and then run onWait, where a test types keys or stops the run.
 */
#include "tests/web/fake_page.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "host/web/page.h"
#include "screen/picture.h"
#include "screen/screen.h"

namespace linefigs {

FakePage& fakePage() {
    static FakePage page;
    return page;
}

std::vector<std::uint8_t> freshRgba(const Screen& screen) {
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(screen.width()) * Screen::height);
    renderRgb(screen, rgb);
    std::vector<std::uint8_t> rgba;
    for (const std::uint32_t c : rgb) {
        // Red comes from bits 16 to 23, so 0xAA5500 becomes the bytes AA 55 00 FF.
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                     static_cast<std::uint8_t>(c), 255});
    }
    return rgba;
}

namespace page {

std::string query() {
    return {};
}
std::string streamFile(const std::string&, const std::string&) {
    return "not in a browser";
}
void releaseStreams() {
    ++fakePage().releases;
}

void showPicture(const std::uint8_t* rgba, int width, int height, std::uint32_t borderRgb,
                 const PixelRect* changed, int count) {
    FakePage& p = fakePage();
    // A new width clears the copy to zeros, alpha included, so it matches freshRgba again only
    // once rectangles covering the whole picture have come.
    if (p.width != width) {
        p.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
        p.width = width;
    }
    for (int i = 0; i < count; ++i) {
        const PixelRect& r = changed[i];
        for (int y = r.y; y < r.y + r.h; ++y) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + r.x) * 4;
            std::copy_n(rgba + at, static_cast<std::size_t>(r.w) * 4,
                        p.rgba.begin() + static_cast<std::ptrdiff_t>(at));
        }
        p.changedPixels += r.w * r.h;
    }
    p.border = borderRgb;
    ++p.shows;
    p.shownInFrames.push_back(p.frame);
}

Room room() {
    return {fakePage().roomW, fakePage().roomH};
}

void placePicture(int x, int y, int w, int h, bool oneToOne) {
    FakePage& p = fakePage();
    p.placed = {x, y, w, h};
    p.oneToOne = oneToOne;
}

namespace {
void waited() {
    // Calling an empty std::function throws, so a wait in a test that sets no onWait just returns.
    if (fakePage().onWait) fakePage().onWait();
}
}  // namespace

void waitForFrame(double delayMs) {
    FakePage& p = fakePage();
    ++p.frames;
    if (p.displayHz > 0) {
        // The frames of a display that began with the first wait: the first
        // one once the delay has passed.
        using Clock = std::chrono::steady_clock;
        const auto now = Clock::now();
        if (p.firstFrame == Clock::time_point{}) p.firstFrame = now;
        const auto from =
            now + std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double, std::milli>(std::max(delayMs, 0.0)));
        const std::chrono::duration<double> period(1.0 / p.displayHz);
        // Rounds up to the first tick at or after the delay. At 60 Hz, 20 ms after the first wait
        // with a 25 ms delay, 45 ms is 2.7 periods, so the wait ends at tick 3, 50 ms in.
        const auto ticks = std::ceil((from - p.firstFrame) / period);
        std::this_thread::sleep_until(p.firstFrame +
                                      std::chrono::duration_cast<Clock::duration>(ticks * period));
        p.frame = static_cast<long>(ticks);
    }
    waited();
}
void waitForTimer() {
    ++fakePage().timers;
    waited();
}
void waitForWake() {
    ++fakePage().wakeWaits;
    waited();
}
void wake() {}

void setState(const char* state, const std::string& message) {
    fakePage().states.emplace_back(state);
    fakePage().messages.push_back(message);
}
void describePicture(const std::string& text) {
    fakePage().descriptions.push_back(text);
}
void showFigure(const std::string& text) {
    fakePage().figures.push_back(text);
}
void markFirstWait() {}
void toggleFullscreen() {}

}  // namespace page

}  // namespace linefigs
