#pragma once

#include <cstdint>
#include <string>

#include "host/figures/figure_skip.h"
#include "screen/screen.h"

namespace linefigs {

// What a front end shows while the figures before the one asked for are drawn
// unseen: a few words on a screen of its own, so that the run's screen stays
// out of sight and the user sees that the program is busy, not hung.
class SkipNote {
  public:
    // `escapeLeaves`: the front end takes keys, so the note says what Esc does.
    explicit SkipNote(bool escapeLeaves);

    // Writes the note for `progress`; true when it changed (it counts whole
    // percents, so it changes at most a hundred times).
    bool update(const SkipProgress& progress);
    const Screen& screen() const { return screen_; }
    // The note in one line, for a text alternative.
    std::string words() const;

  private:
    Screen screen_{80};
    bool escapeLeaves_;
    std::uint32_t target_ = 0;
    int percent_ = -1;
};

}  // namespace linefigs
