#pragma once

#include <cstdint>
#include <string>

#include "host/web/page_options.h"
#include "host/web/picture_view.h"

namespace linefigs {

class Keyboard;

// What lives across runs of the program on one page: the options from the
// address, the picture on show, where the data is, and what the page's
// events asked for while the program was suspended.
struct WebSession {
    explicit WebSession(PageOptions pageOptions)
        : options(std::move(pageOptions)), view(options.host.squarePixels, options.oneToOne) {}

    PageOptions options;
    PictureView view;
    std::string directory = "/data";  // where str4.DAT is read from
    std::string dataNote;             // why the data is not what was asked for, if so
    Keyboard* keyboard = nullptr;     // the running program's, null between runs
    bool restartRequested = false;
    // The index of the poll the program now waits at (for tests: a freeze
    // began with the poll before it).
    std::uint64_t waitingPoll = 0;
};

}  // namespace linefigs
