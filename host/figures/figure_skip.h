#pragma once

#include <cstdint>

#include "app/platform.h"
#include "support/keyboard.h"

namespace linefigs {

// How far a skip has come: figures begun so far, of the number to reach.
struct SkipProgress {
    std::uint32_t target = 0;
    std::uint32_t begun = 0;
};

// Counts the figures a run begins, so that a host can leave those before the
// first it is to show unseen: not shown, not paced, given no keys, not counted
// in its polls. The program runs them all the same, so every random draw is
// the one a watched run makes.
//
// A user who will not wait may leave the skip with Esc: the run then goes to
// the menu, as Esc in a figure's draw pass does, instead of on to the figure.
class FigureSkip {
  public:
    explicit FigureSkip(std::uint32_t firstShown) : firstShown_(firstShown) {}

    void figureBegins() { ++begun_; }
    // From the first poll of the figure to be shown on (the one after its
    // first step), or from the poll that takes the Esc that left the skip.
    bool showing() const { return left_ || begun_ >= firstShown_; }
    SkipProgress progress() const { return {firstShown_, begun_}; }

    void leave() { leaving_ = true; }
    // Keys typed while the figures run unseen go to `typed`, never to the
    // program: an Esc among them leaves the skip, the others mean nothing.
    void takeTyped(Keyboard& typed) {
        for (KeyString key = typed.poll(); !key.empty(); key = typed.poll()) {
            if (key == KeyString::character(escape.character)) leave();
        }
    }
    // Leaving was asked for, and the Esc that does it is still to come.
    bool leaving() const { return leaving_ && !left_; }
    // At an unseen poll: true when this poll is to take the Esc that leaves
    // the skip. That is a drawing step, never a pause, whose Esc would wait
    // for a choice on an empty screen without showing the menu.
    // The poll then puts `escape` into the program's keyboard.
    bool takesLeavingEscape(PollPurpose purpose) {
        if (!leaving_ || left_ || purpose != PollPurpose::DrawingStep) return false;
        left_ = true;
        return true;
    }

    static constexpr Key escape{27, 0};

  private:
    std::uint32_t firstShown_;
    std::uint32_t begun_ = 0;
    bool leaving_ = false;
    bool left_ = false;
};

}  // namespace linefigs
