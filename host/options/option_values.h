#pragma once

// The values options take, read the same way wherever they come from: the
// command line, or a web page's address.

#include <cstdint>
#include <optional>
#include <string_view>

#include "host/options/options.h"

namespace linefigs {

// A whole number with nothing around it.
std::optional<std::uint64_t> parseWholeNumber(std::string_view text);

// "HH:MM:SS" with optional ".h" (tenths) or ".hh" (hundredths).
std::optional<TimeOfDay> parseTimeOfDay(std::string_view text);

// 0.25 to 20 times the normal pace, or "max" (0: no pacing).
std::optional<double> parseSpeed(std::string_view text);

// How often a figure being drawn is shown: "display" (every display frame,
// 0) or 1 to 240 presents a second.
std::optional<double> parsePresentRate(std::string_view text);

// An X window id as the screensaver daemons write it: decimal or 0x-prefixed
// hex, not 0.
std::optional<std::uint64_t> parseWindowId(std::string_view text);

}  // namespace linefigs
