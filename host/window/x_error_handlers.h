#pragma once

// Xlib's own handlers print several lines of raw protocol text and end the
// process at once, leaving a recording unfinished. These say one line
// instead. They are process-wide, so they serve SDL's connections and ours.

#include <functional>
#include <string>

namespace linefigs {

// Installs the handlers; called once SDL's video has started, since SDL puts
// its own in place then.
void installXErrorHandlers();

// Runs when the X server has gone away, before the process ends with status
// 1 (Xlib allows no return from there), so that what must be kept is kept.
// An empty action clears it.
void onDisplayLost(std::function<void()> action);

// The first request the X server refused, as the one line that told it;
// empty while none was. The backends end the run once there is one.
const std::string& refusedXRequest();

}  // namespace linefigs
