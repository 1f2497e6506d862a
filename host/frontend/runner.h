#pragma once

// The runner: the one Backend every native front end runs on (the headless
// run, the window, the screensaver, the terminal). The rules they share are
// here once; the front end (front_end.h) only shows, fetches and waits.

#include <chrono>
#include <functional>
#include <memory>

#include "host/backend.h"
#include "host/files/gif_recorder.h"
#include "host/frontend/front_end.h"

namespace linefigs {

// How a front end wants to be run.
struct RunnerSettings {
    using Clock = std::chrono::steady_clock;

    // Nothing is presented or paced, and every poll counts as shown at the
    // normal pace, for the recording (a headless run).
    bool shows = true;
    // The front end takes keys: SIGINT is the keyboard's break, and the skip's
    // note says what Esc does. Without them SIGINT keeps its default.
    bool takesKeys = true;
    // Presents a second while a figure is drawn; 0: every display frame.
    // What answers a key or a redraw comes at the next frame whatever this is.
    double drawingPresentsPerSecond = 0;
    // A poll waiting for a key sleeps at most this long, so a signal is seen soon.
    Clock::duration idleWait = std::chrono::milliseconds(100);
    // Events are fetched at every poll at least this far from the last
    // fetch: while paced, and at full speed.
    Clock::duration pacedEventInterval = std::chrono::milliseconds(100);
    Clock::duration unpacedEventInterval = std::chrono::milliseconds(2);
    // A drawing step's poll waits for the next present while something is
    // not yet shown, so quick steps share one (cheap on a display's frame
    // grid); without it the poll waits only for its own deadline.
    bool holdStepsForPresent = true;
    // The words about the data stand in the title too (standard error is
    // out of sight for a window started from the desktop).
    bool dataWordsInTitle = false;
    // The strokes are kept all along, for Shift+F12.
    bool keepsStrokes = false;
    // How hard the --record GIF is squeezed: a run in view records quickly.
    GifEffort recordEffort = GifEffort::Quick;

    // A window a person watches (SDL's or Windows' own): a figure being drawn
    // is shown at every display frame, each step as it comes; the data's
    // words stand in the title, the strokes are kept for Shift+F12.
    static RunnerSettings forWindow();
    // A screensaver, unattended and often on battery: twenty presents a
    // second while drawing; it takes no keys, so SIGINT keeps its default
    // and the skip's note names none.
    static RunnerSettings forScreensaver();
};

// The backend that runs the front end `makeFrontEnd` makes, with `settings`.
// The --record file is opened first (a std::runtime_error when it cannot be),
// so that it is told on a platform left as it was; nullptr when
// `makeFrontEnd` gives none (no display, no terminal).
std::unique_ptr<Backend> makeRunner(const HostOptions& options, Screen& screen, Keyboard& keyboard,
                                    const RunnerSettings& settings,
                                    const std::function<std::unique_ptr<FrontEnd>()>& makeFrontEnd);

}  // namespace linefigs
