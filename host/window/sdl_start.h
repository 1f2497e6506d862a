#pragma once

#include <string>

namespace linefigs {

// What the window and the screensaver ask of SDL before either opens a window.
struct SdlStart {
    bool allowScreensaver = false;
};

// Starts SDL's video (and so its events) the way every linefigs window needs
// it; on failure returns false with SDL's reason in `why`.
bool startSdlVideo(SdlStart start, std::string& why);

}  // namespace linefigs
