#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "support/keyboard.h"
#include "support/time_of_day.h"

#include "host/figures/figure_on_show.h"
#include "host/pictures/stroke_recorder.h"
#include "host/web/figure_watch.h"
#include "host/web/page_options.h"
#include "host/web/picture_view.h"

namespace linefigs {

// What lives across runs of the program on one page: the options from the
// address, the picture on show, where the data is, and what the page's
// events asked for while the program was suspended.
struct WebSession {
    explicit WebSession(PageOptions pageOptions)
        : options(std::move(pageOptions)), view(options.host.squarePixels, options.oneToOne) {}

    PageOptions options;
    PictureView view;
    std::string directory = "/data";  // where the coordinate file is read from
    // The coordinate file's name there, as the program opens and names it:
    // empty for its own str4.DAT (the bundled file), else the name of the
    // user's file or the last part of data='s address.
    std::string dataFile;
    std::string dataNote;          // why the data is not what was asked for, if so
    Keyboard* keyboard = nullptr;  // the running program's, null between runs
    // The latest run's screen and the strokes that drew it, kept after the
    // run for Save SVG; the strokes go first, as they watch the screen.
    std::unique_ptr<Screen> screen;
    std::unique_ptr<StrokeRecorder> strokes;
    bool restartRequested = false;
    // What the picture shows, for its text alternative; new with each run.
    FigureWatch watch;
    // The figure on show as the native runner follows it, for what Save PNG
    // and Save SVG say of their picture; kept after the run, as the screen is.
    std::optional<FigureOnShow> onShow;
    // Polls the running program has made (for tests of the pace).
    std::uint64_t polls = 0;
    // The keys given in this run and the polls that took them, as "52:space,60:esc".
    std::string keyLog;
    // A key put into the running program's keyboard: the poll being made takes
    // it (keys arrive only while a poll has yielded to the page).
    void noteKey(const Key& key) {
        // Only the keys the program acts on, by the names --key knows.
        std::string name;
        if (key.character == ' ')
            name = "space";
        else if (key.character == 27)
            name = "esc";
        else if (key.character > ' ' && key.character < 127 && key.character != ',')
            name = std::string(1, static_cast<char>(key.character));
        if (name.empty() || keyLog.size() > 4096 || polls == 0) return;
        if (!keyLog.empty()) keyLog += ',';
        keyLog += std::to_string(polls - 1) + ":" + name;
    }
    // The figure on show, as a link names it: the start time the run read,
    // the figure's kind (0 at the menu) and its number in the plain run of
    // that kind from that start time.
    TimeOfDay startTime{};
    int figureKind = 0;
    std::uint32_t figureNumber = 0;
    // The index of the poll the program now waits at (for tests: a freeze
    // began with the poll before it).
    std::uint64_t waitingPoll = 0;
};

}  // namespace linefigs
