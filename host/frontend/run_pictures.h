#pragma once

// Every picture a run makes, in every front end: the --record GIF, the
// --screenshot PNG and --svg SVG at the end, F12's and Shift+F12's pictures
// on demand, and the strokes an SVG is made of.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/platform.h"
#include "host/figures/figure_identity.h"
#include "host/files/recording.h"
#include "host/options/options.h"
#include "host/pictures/stroke_recorder.h"

namespace linefigs {

class RunPictures {
  public:
    using Clock = std::chrono::steady_clock;

    // Opens the --record file; throws std::runtime_error when it cannot.
    // `keepStrokes`: they are kept all along (Shift+F12), not only for --svg.
    RunPictures(const HostOptions& options, Screen& screen, bool keepStrokes, GifEffort effort);

    // The run's screen was put in view at `now`.
    void presented(const Screen& screen, Clock::time_point now);
    // A run nobody watches: a poll of `purpose` is about to run, and lasts
    // what it would at the normal pace.
    void polled(PollPurpose purpose, const Screen& screen);

    // Strokes drawn unseen are of no use: a figure begins on a plain screen,
    // so they are dropped during a skip and kept again from the figure shown
    // (or the menu, after Esc), and the skip runs a quarter faster.
    void skipBegins() { strokes_.reset(); }
    void shownAgain();

    // F12 (at output scale `scale`) and Shift+F12 of `figure` on show: the
    // words for the title.
    std::string screenshot(const std::optional<FigureIdentity>& figure, int scale);
    std::string svgPicture(const std::optional<FigureIdentity>& figure);

    // The run has ended with `shown` in view (at `now`, for a run in view):
    // the recording is closed, and a run that did not end by itself writes
    // --screenshot and --svg. False with the reasons, one a line, when any
    // of them failed. Once only; later calls do nothing. The files name
    // `figure`, the one on show at the end.
    // Writes --screenshot and --svg now, of `figure`, in place of at the end
    // (a headless run that records on after the figure is drawn whole); their
    // failures are told by finish().
    void writeStills(const std::optional<FigureIdentity>& figure);

    bool finish(const Screen& shown, bool endedNormally, std::optional<Clock::time_point> now,
                std::vector<std::string>& errors,
                const std::optional<FigureIdentity>& figure = std::nullopt);

  private:
    const HostOptions& options_;
    Screen& screen_;
    bool wantsStrokes_;
    std::optional<Recording> recording_;
    std::optional<StrokeRecorder> strokes_;
    void writeStills(const std::optional<FigureIdentity>& figure, std::vector<std::string>& errors);

    bool finished_ = false;
    bool stillsWritten_ = false;
    std::vector<std::string> stillErrors_;
};

}  // namespace linefigs
