#pragma once

#include <cstdint>

namespace linefigs {

// Counts the figures a run begins, so that a host can leave those before the
// first it is to show unseen: not shown, not paced, given no keys, not counted
// in its polls. The program runs them all the same, so every random draw is
// the one a watched run makes.
class FigureSkip {
  public:
    explicit FigureSkip(std::uint32_t firstShown) : firstShown_(firstShown) {}

    void figureBegins() { ++begun_; }
    // From the first poll of the figure to be shown on (the one after its first step).
    bool showing() const { return begun_ >= firstShown_; }

  private:
    std::uint32_t firstShown_;
    std::uint32_t begun_ = 0;
};

}  // namespace linefigs
