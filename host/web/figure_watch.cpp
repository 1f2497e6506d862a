#include "host/web/figure_watch.h"

#include "host/figures/figure_title.h"

namespace linefigs {

namespace {
// A figure's polls: 361 after the draw pass's steps, 400 of a pause, 361
// after the erase pass's steps, 400 of the closing pause.
constexpr std::uint32_t drawPassEnd = 361;
constexpr std::uint32_t firstPauseEnd = drawPassEnd + 400;
constexpr std::uint32_t erasePassEnd = firstPauseEnd + 361;
constexpr std::uint32_t figureEnd = erasePassEnd + 400;

constexpr int line = 1;
constexpr int angle = 2;
}  // namespace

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

    const Shown before = shown();
    const bool waits = purpose == PollPurpose::Waiting;
    if (waited_ && !waits) {
        if (!frozen_) {
            // Drawing after a wait for a choice: the key it took chose the kind,
            // but after the closing pause Line and Angle go on with their own.
            const int chosen = taken >= '1' && taken <= '3' ? taken - '0' : unknownKind;
            kind_ = choosing_ && (keptKind_ == line || keptKind_ == angle) ? keptKind_ : chosen;
            figurePolls_ = 0;
        }
        frozen_ = false;
        choosing_ = false;
    }
    if (!waited_ && waits) {
        // Space freezes; Esc (or anything else that leads to a wait) waits for a
        // choice, at the menu or, from the closing pause, on the empty screen.
        frozen_ = taken == ' ';
        if (!frozen_) {
            choosing_ = phase() == Phase::Erased;
            keptKind_ = figureKind_ != 0 ? figureKind_ : kind_;
            kind_ = 0;
            figureKind_ = 0;
            number_ = 0;
        }
    }
    if (!waits) ++figurePolls_;
    waited_ = waits;
    return shown() != before;
}

bool FigureWatch::figureBegins(int kind, std::uint32_t number) {
    const Shown before = shown();
    figureKind_ = kind;
    number_ = number;
    figurePolls_ = 0;
    return shown() != before;
}

FigureWatch::Phase FigureWatch::phase() const {
    // A run the program tells no figures of counts on from the choice.
    const std::uint32_t poll = figurePolls_ == 0 ? 1 : (figurePolls_ - 1) % figureEnd + 1;
    if (poll <= drawPassEnd) return Phase::Drawing;
    if (poll <= firstPauseEnd) return Phase::Complete;
    if (poll <= erasePassEnd) return Phase::Erasing;
    return Phase::Erased;
}

FigureWatch::Shown FigureWatch::shown() const {
    const int kind = figureKind_ != 0 ? figureKind_ : kind_;
    return {kind, figureKind_ != 0 ? number_ : 0, kind != 0 ? phase() : Phase::Drawing, frozen_,
            choosing_};
}

std::string FigureWatch::description() const {
    static constexpr const char* names[] = {"", "Line", "Angle", "TriAng"};
    const Shown s = shown();
    if (s.choosing) return "Empty screen, waiting for Line (1), Angle (2) or TriAng (3)";
    if (s.kind == 0 && !s.frozen) return "Menu: Line (1), Angle (2), TriAng (3)";
    std::string figure = s.kind > 0 ? std::string(names[s.kind]) + " figure" : "a figure";
    if (s.number != 0) figure += " " + std::to_string(s.number);
    if (s.kind > 0 && s.number != 0 && startTime_) {
        FigureIdentity identity;
        identity.startTime = *startTime_;
        identity.kind = static_cast<FigureKind>(s.kind);
        identity.figure = s.number;
        figure = figureTitle(identity, false);
    }
    const std::string frozen = s.frozen ? ", frozen" : "";
    if (s.phase == Phase::Erased) return "Empty screen after " + figure + frozen;
    figure[0] = static_cast<char>(figure[0] == 'a' ? 'A' : figure[0]);
    switch (s.phase) {
        case Phase::Drawing:
            return figure + (s.frozen ? ", frozen" : " being drawn");
        case Phase::Complete:
            return figure + ", complete" + frozen;
        case Phase::Erasing:
        case Phase::Erased:
            break;
    }
    return figure + (s.frozen ? ", partly erased, frozen" : " being erased");
}

}  // namespace linefigs
