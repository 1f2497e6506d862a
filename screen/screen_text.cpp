#include <algorithm>
#include <cstddef>

#include "screen/screen.h"
#include "screen/screen_observer.h"
#include "screen/text_cells.h"

namespace linefigs {

void Screen::printLine(std::string_view text) {
    // Only a cursor inside a line breaks early; from column 1 a long text
    // simply wraps.
    const std::size_t columnsLeft = std::size_t{columns_} - cursorColumn_ + 1;
    if (text.size() > columnsLeft && cursorColumn_ != 1) lineEnd();
    printText(text);
    lineEnd();
}

void Screen::printText(std::string_view text) {
    const bool drawn = mode_ != ScreenMode::Text;
    // Text shows in the highest colour number the mode has.
    const std::uint8_t colour = mode_ == ScreenMode::TwoColour ? 1 : 3;
    for (const char character : text) {
        if (drawn) {
            drawCharacterCell(pixels_.data(), width(), cursorRow_, cursorColumn_,
                              static_cast<unsigned char>(character), colour);
            printed_[(cursorRow_ - 1) * maxTextColumns + cursorColumn_ - 1] =
                static_cast<unsigned char>(character);
        }
        if (++cursorColumn_ > columns_) lineEnd();
    }
    if (drawn && !text.empty()) {
        ++revision_;
        if (observer_.observer) observer_.observer->redrawn();
    }
}

void Screen::lineEnd() {
    cursorColumn_ = 1;
    if (cursorRow_ < 24) {
        ++cursorRow_;
        return;
    }
    // Row 25 never scrolls: a line ended there goes to row 24 as well.
    if (mode_ != ScreenMode::Text) {
        scrollTextRows(pixels_.data(), width());
        // What was printed moves with its pixels: rows 2-24 up, row 24 empty.
        const auto row = [this](int r) { return printed_.begin() + (r - 1) * maxTextColumns; };
        std::copy(row(2), row(25), row(1));
        std::fill(row(24), row(25), 0);
        ++revision_;
        if (observer_.observer) observer_.observer->redrawn();
    }
    cursorRow_ = 24;
}

}  // namespace linefigs
