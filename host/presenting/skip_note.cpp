/*
 * Turns the progress of a skip into a whole percentage and rewrites the note's own screen only
 * when that number or the target changes, so callers can update it often at little cost.
 */
#include "host/presenting/skip_note.h"

#include <string_view>

namespace linefigs {

namespace {
void centred(Screen& screen, std::int16_t row, std::string_view text) {
    const int columns = 40;
    // Columns count from 1: the 16 letters of the Esc line start at column 13.
    screen.locate(row,
                  static_cast<std::int16_t>((columns - static_cast<int>(text.size())) / 2 + 1));
    screen.printLine(text);
}
}  // namespace

SkipNote::SkipNote(bool escapeLeaves) : escapeLeaves_(escapeLeaves) {}

bool SkipNote::update(const SkipProgress& progress) {
    // A target of 0 would divide by zero.
    const std::uint32_t target = progress.target == 0 ? 1 : progress.target;
    // The product is taken in 64 bits, as a count above 42,949,672 times 100 would overflow 32.
    const int percent = static_cast<int>(std::uint64_t{progress.begun} * 100 / target);
    if (percent == percent_ && progress.target == target_) return false;
    percent_ = percent;
    target_ = progress.target;
    // The four-colour mode's own colours: white words on black.
    if (screen_.mode() != ScreenMode::FourColour) screen_.setMode(1, 0);
    screen_.clear();
    centred(screen_, 11, "Skipping to figure " + std::to_string(target_));
    centred(screen_, 13, std::to_string(percent_) + " % done");
    if (escapeLeaves_) centred(screen_, 16, "ESC for the menu");
    return true;
}

std::string SkipNote::words() const {
    return "Skipping to figure " + std::to_string(target_) + ", " + std::to_string(percent_) +
           " % done";
}

}  // namespace linefigs
