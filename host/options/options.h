#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/input/key_script.h"
#include "host/input/kind_chooser.h"
#include "support/time_of_day.h"

namespace linefigs {

enum class BackendKind : std::uint8_t { Automatic, Window, Terminal, Headless };

// Everything the command line sets, read from the option table
// (host/options/option_table.cpp) by host/launch/cli.cpp, or from a page's address.
struct HostOptions {
    BackendKind backend = BackendKind::Automatic;
    std::string directory;                  // -C DIR
    std::string dataFile;                   // --data FILE
    std::string startDirectory;             // where the program was started, before -C
    std::string dataRead;                   // the coordinate file read, unless the bundled one
    std::optional<TimeOfDay> startTime;     // --start-time
    std::vector<ScriptedKey> keys;          // --key N:KEY, in poll order
    std::optional<std::uint64_t> polls;     // --polls N
    std::string screenshot;                 // --screenshot FILE.png
    std::string svg;                        // --svg FILE.svg or FILE.svgz
    double speed = 1.0;                     // --speed X; 0 means max (no pacing)
    std::optional<double> presentRate;      // --present-rate N|display; 0 is display
    int scale = 0;                          // --scale N; 0 picks a size that fits
    bool squarePixels = false;              // --square-pixels
    bool fullscreen = false;                // --fullscreen
    std::string terminalMode = "auto";      // --terminal-mode
    std::string record;                     // --record FILE.gif
    int recordEvery = 1;                    // --record-every K
    int outputScale = 0;                    // --output-scale N; 0 is the screen's own size
    bool outputScaleGiven = false;          // else F12 keeps the shape on show
    KindChoice kind = KindChoice::Menu;     // --kind 1|2|3|random
    std::optional<std::uint32_t> figure;    // --figure N: the first figure shown
    bool screensaver = false;               // --screensaver, or --root / --window-id
    bool rootWindow = false;                // --root
    std::optional<std::uint64_t> windowId;  // --window-id ID
};

}  // namespace linefigs
