#include "host/web/figure_watch.h"

namespace linefigs {

void FigureWatch::pushed(std::uint8_t character) {
    pushed_.push_back(character);
    ++expected_;
}

bool FigureWatch::beforePoll(std::size_t waitingKeys, PollPurpose purpose) {
    std::uint8_t taken = 0;
    if (waitingKeys < expected_ && !pushed_.empty()) {
        taken = pushed_.front();
        pushed_.pop_front();
    }
    expected_ = waitingKeys;
    // Keys the keyboard dropped (a full queue) leave the mirror for good.
    while (pushed_.size() > waitingKeys)
        pushed_.pop_back();

    const std::string before = description();
    const bool waits = purpose == PollPurpose::Waiting;
    if (waited_ && !waits) {
        // Drawing after the menu's wait: the key it took chose the kind.
        if (!frozen_) kind_ = taken >= '1' && taken <= '3' ? taken - '0' : unknownKind;
        frozen_ = false;
    }
    if (!waited_ && waits) {
        // Space freezes; Esc (or anything else that leads to a wait) is the menu's choice.
        frozen_ = taken == ' ';
        if (!frozen_) {
            kind_ = 0;
            figureKind_ = 0;
            number_ = 0;
        }
    }
    waited_ = waits;
    return description() != before;
}

bool FigureWatch::figureBegins(int kind, std::uint32_t number) {
    const std::string before = description();
    figureKind_ = kind;
    number_ = number;
    return description() != before;
}

std::string FigureWatch::description() const {
    static constexpr const char* names[] = {"", "Line", "Angle", "TriAng"};
    const int kind = figureKind_ != 0 ? figureKind_ : kind_;
    if (kind == 0 && !frozen_) return "Menu: Line (1), Angle (2), TriAng (3)";
    std::string figure = kind > 0 ? std::string(names[kind]) + " figure" : "A figure";
    if (figureKind_ != 0 && number_ != 0) figure += " " + std::to_string(number_);
    return figure + (frozen_ ? ", frozen" : " being drawn");
}

}  // namespace linefigs
