#pragma once

// What a front end is to the runner (host/frontend/runner.h), which does
// everything the front ends share: options, pacing, when to present, the
// skip to --figure and its note, recordings and pictures, strokes, the
// clock, the title, the end of a run. A front end does only what is its own:
// it presents a screen, fetches its events, waits until a deadline or an
// event, and handles its own keys (F11, a resize). A new front end is a
// FrontEnd and a maker that hands it to makeRunner().

#include <chrono>
#include <optional>
#include <string>

#include "app/program.h"
#include "host/figures/figure_identity.h"

namespace linefigs {

class Keyboard;
class Screen;

// What the runner offers a front end while it runs.
class FrontEndHost {
  public:
    // Where the keys typed now go: the program's keyboard, or, while the
    // figures before --figure's are drawn unseen, one the program never reads.
    virtual Keyboard& keys() = 0;
    // The user asked for a screenshot (F12) or the figure as lines
    // (Shift+F12); the runner writes it and tells how it went in the title.
    virtual void screenshot() = 0;
    virtual void svgPicture() = 0;
    // The user asked for the command that shows the figure on show; the
    // runner gives it to the front end's clipboard and says so in the title.
    virtual void copyFigure() = 0;
    // A headless run's --screenshot and --svg are to show the screen as it
    // is now, not as it is at the end.
    virtual void writePicturesNow() = 0;
    // The platform is gone and the process ends at once (a display lost
    // inside Xlib): the runner closes the recordings now, so they are kept.
    virtual void platformLost() = 0;
    // The polls the program has made in view so far.
    virtual std::uint64_t polls() const = 0;
    // The figure on show, as the command line names it; nullopt at the menu.
    virtual std::optional<FigureIdentity> figureOnShow() const = 0;

  protected:
    ~FrontEndHost() = default;
};

class FrontEnd {
  public:
    using Clock = std::chrono::steady_clock;

    virtual ~FrontEnd() = default;

    // Called once, before anything else, with the runner it serves.
    virtual void connect(FrontEndHost& /*host*/) {}

    // Puts `screen` in view as it is now. `whole`: what the front end shows
    // is not this screen's last present (the first present, the skip's note
    // before it, a lost window): draw all of it; else only what changed since
    // the last present, which the front end finds itself (host/presenting/
    // changed_tiles.h), since only it knows what it shows.
    virtual void present(const Screen& screen, bool whole) = 0;
    // Handles the events that came: typed keys go to host.keys().
    virtual void fetchEvents() = 0;
    // Sleeps until `deadline`, or less when an event comes; it may fetch
    // the events that woke it.
    virtual void waitUntil(Clock::time_point deadline) = 0;
    // The time now; a test's front end keeps a clock of its own.
    virtual Clock::time_point now() const { return Clock::now(); }
    // How far apart presents must be at the least: the display's frame, or
    // longer where a present costs more (a terminal over a slow link). Asked
    // after each present.
    virtual Clock::duration framePeriod() const = 0;

    // The run must stop: the window closed, the terminal hung up.
    virtual bool closed() const = 0;
    // What the front end shows was lost (exposed, resized): the next present
    // is whole and comes at the next frame. The front end clears it when it
    // presents whole.
    virtual bool redrawWanted() const { return false; }

    // The title the runner wants on show: the figure, the notices. A front
    // end without one ignores it.
    virtual void setTitle(const std::string& /*title*/) {}
    // The output scale F12 writes at unless --output-scale says: one that
    // keeps the shape on show; 0 is the screen's own 320 x 200.
    virtual int screenshotScale() const { return 0; }
    // Puts `text` on the clipboard; false where there is none.
    virtual bool copyText(const std::string& /*text*/) { return false; }

    // Headless only: called first in each poll in view; false ends the run
    // there (its polls are used up).
    virtual bool startPoll(PollPurpose /*purpose*/) { return true; }

    // The program has ended with `status` so far (0, 1 for an error, 128 +
    // a signal): hold a report for the user if the front end does, give the
    // platform back, and return the status, changed if the front end knows
    // better (a terminal that hung up). The recordings are closed after.
    virtual int finish(const ProgramEnd& /*end*/, int status) { return status; }
    // True when the picture is drawn on the terminal standard error goes to.
    virtual bool drawsOnTheTerminal() const { return false; }
};

}  // namespace linefigs
