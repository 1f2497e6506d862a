#include "host/input/kind_chooser.h"

#include "support/keyboard.h"

namespace linefigs {

namespace {
// A figure's draw pass and erase pass are 361 steps each; after the last
// erase step the screen shows the plain background again.
constexpr std::uint32_t stepsPerFigure = 2 * 361;
constexpr std::uint8_t escape = 27;
}  // namespace

KindChooser::KindChooser(KindChoice choice, bool screensaver, std::uint32_t seed)
    : choice_(choice), screensaver_(screensaver), random_(seed) {}

char menuDigitOf(KindChoice kind) {
    switch (kind) {
        case KindChoice::Line:
            return '1';
        case KindChoice::Angle:
            return '2';
        case KindChoice::TriAng:
            return '3';
        case KindChoice::Random:
        case KindChoice::Menu:
            break;
    }
    return 0;
}

char KindChooser::nextDigit() {
    if (const char digit = menuDigitOf(choice_)) return digit;
    return static_cast<char>('1' + std::uniform_int_distribution<int>(0, 2)(random_));
}

bool KindChooser::beforePoll(PollPurpose purpose, Keyboard& keyboard) {
    const std::uint64_t poll = poll_++;
    if (choice_ == KindChoice::Menu) return false;
    if (purpose == PollPurpose::Waiting) {
        // Without screensaver mode a wait after the first poll is the user's:
        // the menu after Esc, or a freeze.
        if (poll != 0 && !screensaver_) return false;
        drawingSteps_ = 0;
        keyboard.push({static_cast<std::uint8_t>(nextDigit()), 0});
        return true;
    }
    if (purpose == PollPurpose::DrawingStep && screensaver_ && choice_ == KindChoice::Random &&
        ++drawingSteps_ == stepsPerFigure) {
        keyboard.push({escape, 0});
        return true;
    }
    return false;
}

}  // namespace linefigs
