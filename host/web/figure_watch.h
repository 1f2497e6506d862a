#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "app/platform.h"
#include "support/time_of_day.h"

namespace linefigs {

// What the picture shows, as far as the host can tell from outside the
// program: which keys the polls took (the keyboard's count of waiting keys
// drops by one for each) and what each poll is for. A poll that waited and
// took 1, 2 or 3, followed by drawing, was a choice at the menu; a wait that
// follows drawing after a space is a freeze. A figure's polls come in a fixed
// order (its draw pass, a pause, its erase pass, a pause), so their count
// tells how much of it is on show, and whether Esc came in the closing pause,
// where the program waits for a choice on the empty screen without the menu.
// For the canvas's text alternative.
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

    // The run's start time, which the figure's words name once it is known.
    void setStartTime(const TimeOfDay& time) { startTime_ = time; }

    static constexpr int unknownKind = -1;  // chosen by a key whose character is not known

    // 0 at the menu and while a choice is awaited, else the kind being drawn
    // (1 Line, 2 Angle, 3 TriAng).
    int kind() const { return kind_; }
    bool frozen() const { return frozen_; }
    // "Menu: …", "TriAng figure 4 (started 12:00:37) being drawn", "Line
    // figure 2 (started …), frozen", "Empty screen after Angle figure 3 (…)":
    // the figure in the words every front end's title has (figure_title.h).
    std::string description() const;

  private:
    enum class Phase : std::uint8_t { Drawing, Complete, Erasing, Erased };
    struct Shown {
        int kind;
        std::uint32_t number;
        Phase phase;
        bool frozen;
        bool choosing;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    Shown shown() const;
    Phase phase() const;

    std::deque<std::uint8_t> pushed_;  // keys in the keyboard, oldest first
    std::size_t expected_ = 0;         // keys the keyboard holds if no poll took one
    bool waited_ = true;               // whether the last poll waited
    int kind_ = 0;
    int figureKind_ = 0;  // as the program told it, which outweighs the keys
    int keptKind_ = 0;    // the kind drawn before a wait for a choice
    std::uint32_t number_ = 0;
    std::uint32_t figurePolls_ = 0;  // drawing and pause polls of this figure so far
    bool frozen_ = false;
    bool choosing_ = false;  // a wait for a choice after Esc in the closing pause
    std::optional<TimeOfDay> startTime_;
};

}  // namespace linefigs
