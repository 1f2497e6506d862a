#include "screen/screen.h"

#include <algorithm>

#include "screen/line_stepping.h"
#include "screen/screen_observer.h"
#include "support/run_time_error.h"

namespace linefigs {

namespace {

bool isByte(std::int16_t value) {
    return value >= 0 && value <= 255;
}

int widthOf(ScreenMode mode) {
    switch (mode) {
        case ScreenMode::FourColour:
            return 320;
        case ScreenMode::TwoColour:
            return 640;
        case ScreenMode::Text:
            break;
    }
    return 0;
}

}  // namespace

Screen::Screen(std::uint8_t textColumns) : startColumns_(textColumns), columns_(textColumns) {}

int Screen::width() const {
    return widthOf(mode_);
}

// The two slow paths of the drawing calls live here, apart from them, so
// that the compiler cannot fold them back into lineTo's fast path.
void Screen::raiseNotInTextMode(ServiceId service) {
    raiseError(errorCode::illegalFunctionCall, service);
}

void Screen::drawObservedLine(Point start, Point end, std::uint8_t colour) {
    stepLine(pixels_.data(), width(), start, end, colour);
    observer_.observer->lineDrawn(start, end, colour);
}

void Screen::setMode(std::int16_t mode, std::int16_t burst, std::optional<std::int16_t> page) {
    const std::int16_t pageValue = page.value_or(0);
    if (!isByte(mode) || !isByte(burst) || !isByte(pageValue) || mode >= 3 ||
        (mode != 0 && pageValue != 0)) {
        raiseError(errorCode::illegalFunctionCall, ServiceId::SetMode);
    }

    // Mode 0 returns to the text mode the screen started in, at its width; a
    // non-zero burst in mode 1 only turns off colour on a composite monitor,
    // which this screen does not show.
    ScreenMode next = ScreenMode::Text;
    columns_ = startColumns_;
    if (mode == 1) {
        next = ScreenMode::FourColour;
        columns_ = 40;
    } else if (mode == 2) {
        next = ScreenMode::TwoColour;
        columns_ = 80;
    }
    if (next == mode_) return;

    mode_ = next;
    // The two-colour mode and the text mode ignore the colour select; the
    // four-colour mode starts black with the bright second palette.
    colourSelect_ = mode_ == ScreenMode::FourColour
                        ? ColourSelect{.background = 0, .intensified = true, .palette = 1}
                        : ColourSelect{};
    clear();
}

void Screen::setColours(std::int16_t background, std::optional<std::int16_t> palette) {
    if (!isByte(background) || (palette && !isByte(*palette)) || mode_ == ScreenMode::TwoColour) {
        raiseError(errorCode::illegalFunctionCall, ServiceId::SetColours);
    }

    // The select register's bit 4 brightens colours 1-3; a bright background
    // turns it on.
    const unsigned select = (background | (background >= 8 ? 0x10u : 0u)) & 0x1Fu;
    colourSelect_.background = static_cast<std::uint8_t>(select & 0x0Fu);
    colourSelect_.intensified = (select & 0x10u) != 0;
    if (palette) colourSelect_.palette = static_cast<std::uint8_t>(*palette & 1);
    ++revision_;
}

void Screen::clear() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    printed_.fill(0);
    // The text mode has no pixels; its centre is that of the graphics mode
    // of the same width.
    const int centreX = mode_ == ScreenMode::Text ? columns_ * 4 : width() / 2;
    lastPoint_ = Point{static_cast<std::int16_t>(centreX), static_cast<std::int16_t>(height / 2)};
    cursorRow_ = 1;
    cursorColumn_ = 1;
    ++revision_;
    if (observer_.observer) observer_.observer->cleared();
}

void Screen::locate(std::int16_t row, std::int16_t column) {
    if (row < 1 || row > textRows || column < 1 || column > columns_) {
        raiseError(errorCode::illegalFunctionCall, ServiceId::Locate);
    }
    cursorRow_ = static_cast<std::uint8_t>(row);
    cursorColumn_ = static_cast<std::uint8_t>(column);
}

}  // namespace linefigs
