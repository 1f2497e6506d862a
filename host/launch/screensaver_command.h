#pragma once

// How Windows starts a screensaver, a program named NAME.scr: "/s" to run
// full screen, "/p HWND" to draw into the preview window HWND of the
// settings page, "/c" or "/c:HWND" (or nothing at all) to show its settings,
// owned by window HWND. Letters in either case, "-" for "/", a value after
// a colon or as the next argument.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace linefigs {

struct ScreensaverCommand {
    enum class Kind : std::uint8_t { Run, Preview, Settings };
    Kind kind = Kind::Settings;
    std::uint64_t window = 0;  // the preview's, or the settings' owner (0: none)
};

// Whether the program at `path` is a screensaver by its name (".scr").
bool isScreensaverProgram(std::string_view path);

// What the arguments after the program's name ask; nullopt when they are
// not a screensaver's (the program then runs with them as they are).
std::optional<ScreensaverCommand> screensaverCommand(std::span<const std::string> arguments);

// The program's own arguments for `command` (after the program's name):
// the screensaver's options, with `saved` (the settings kept by /c) first.
std::vector<std::string> screensaverArguments(const ScreensaverCommand& command,
                                              std::span<const std::string> saved);

}  // namespace linefigs
