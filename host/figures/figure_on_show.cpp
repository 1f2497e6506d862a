#include "host/figures/figure_on_show.h"

#include <utility>

#include "host/figures/plain_run_figure.h"
#include "screen/screen.h"

namespace linefigs {

FigureOnShow::FigureOnShow(const TimeOfDay& startTime, DataIdentity data, std::uint32_t countFrom)
    : countFrom_(countFrom) {
    figure_.startTime = startTime;
    figure_.data = std::move(data);
}

void FigureOnShow::figureBegins(FigureKind kind, std::uint32_t randomState) {
    const std::optional<std::uint32_t> number =
        plainRunFigure(kind, randomState, figure_.startTime, countFrom_);
    onShow_ = number.has_value();
    figure_.kind = kind;
    figure_.figure = number.value_or(0);
    pollsIn_ = 0;
    nextPoll_ = 0;
}

void FigureOnShow::beforePoll(PollPurpose purpose, const Screen& screen) {
    if (!onShow_) return;
    // The screen as it is before poll k shows the figure k polls after its
    // first step; a wait (a freeze) changes nothing and counts for nothing.
    pollsIn_ = nextPoll_;
    if (purpose != PollPurpose::Waiting) {
        ++nextPoll_;
        return;
    }
    // A wait may be the menu after Esc: its first line is on the screen
    // then, and only then (a figure begins on a cleared screen).
    if (screen.mode() != ScreenMode::FourColour || screen.printedCode(12, 6) == 'L')
        onShow_ = false;
}

std::optional<FigureIdentity> FigureOnShow::identity() const {
    if (!onShow_) return std::nullopt;
    FigureIdentity figure = figure_;
    figure.pollsIn = pollsIn_;
    return figure;
}

}  // namespace linefigs
