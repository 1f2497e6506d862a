#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "app/platform.h"

namespace linefigs {

// What the picture shows, as far as the host can tell from outside the
// program: which keys the polls took (the keyboard's count of waiting keys
// drops by one for each) and what each poll is for. A poll that waited and
// took 1, 2 or 3, followed by drawing, was a choice at the menu; a wait that
// follows drawing after a space is a freeze. For the canvas's text alternative.
class FigureWatch {
  public:
    // A key the host put into the keyboard, in order; 0 for one whose
    // character is not known.
    void pushed(std::uint8_t character);
    // Before each poll: the keys waiting in the keyboard now and what the
    // poll is for. True when the description changed.
    bool beforePoll(std::size_t waitingKeys, PollPurpose purpose);
    // The program began a figure of this kind (1-3), the `number`-th of the
    // plain run of its kind (0 when not known). True when the description changed.
    bool figureBegins(int kind, std::uint32_t number);

    static constexpr int unknownKind = -1;  // chosen by a key whose character is not known

    // 0 at the menu, else the kind chosen there (1 Line, 2 Angle, 3 TriAng).
    int kind() const { return kind_; }
    bool frozen() const { return frozen_; }
    // "Menu: …", "TriAng figure 4 being drawn", "Line figure 2, frozen".
    std::string description() const;

  private:
    std::deque<std::uint8_t> pushed_;  // keys in the keyboard, oldest first
    std::size_t expected_ = 0;         // keys the keyboard holds if no poll took one
    bool waited_ = true;               // whether the last poll waited
    int kind_ = 0;
    int figureKind_ = 0;  // as the program told it, which outweighs the keys
    std::uint32_t number_ = 0;
    bool frozen_ = false;
};

}  // namespace linefigs
