#pragma once

#include <cstdint>
#include <random>

#include "app/platform.h"

namespace linefigs {

class Keyboard;

// What --kind asks for: the menu as usual, one figure kind, or a random one.
enum class KindChoice : std::uint8_t { Menu, Line, Angle, TriAng, Random };

// The digit that selects `kind` at the menu; 0 for the menu and a random kind.
char menuDigitOf(KindChoice kind);

// Answers the menu from the host side by putting a digit into the key queue,
// so the program itself runs exactly as if the key had been pressed.
//
// Normally only the menu's first poll is answered; Esc then brings the menu
// back for the user. In screensaver mode nobody types, so every wait for a
// selection is answered, and with a random kind a menu trip is made after
// each figure is erased, so that every figure gets a kind of its own.
class KindChooser {
  public:
    KindChooser(KindChoice choice, bool screensaver, std::uint32_t seed);

    // Called just before every keyboard poll, with what the poll is for.
    // Returns true when it has put a key into the queue.
    bool beforePoll(PollPurpose purpose, Keyboard& keyboard);

  private:
    char nextDigit();

    KindChoice choice_;
    bool screensaver_;
    std::mt19937 random_;
    std::uint64_t poll_ = 0;
    std::uint32_t drawingSteps_ = 0;  // since the last selection
};

}  // namespace linefigs
