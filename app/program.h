#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/byte_source.h"
#include "support/reading_facts.h"

namespace linefigs {

class Keyboard;
class Platform;
class Screen;

enum class EndKind : std::uint8_t {
    Normal,   // Esc while a selection was awaited
    Error,    // a run-time error, reported on the screen
    Stopped,  // the platform asked to stop (beforePoll returned false)
};

struct ProgramEnd {
    EndKind kind = EndKind::Normal;
    // After an error: the report as written on the screen, e.g.
    // "File not found at address 0004:0040", and the error's detail.
    std::string report;
    std::string detail;
    // What reading the coordinate file found, when the run got as far as opening it.
    std::optional<ReadingFacts> data = std::nullopt;
};

// Runs the figure program from start-up to its end; never recursive, so it
// may run for days. The screen is expected in the text mode at the start.
// The coordinates come from `dataFile`, or when it is empty from "str4.DAT"
// in the current directory.
//
// `figuresPassed` is for hosts that open a plain run at a later figure: once
// seeded, the random source is moved on by the draws of that many figures,
// at once, and the run goes on as usual from the menu. The first figure it
// then draws is figure figuresPassed + 1 of the plain run of the kind chosen:
// a figure is fixed by its draws alone, as each begins on a plain screen
// (cleared, or erased by its predecessor) and its first step plots before it
// draws a line.
//
// Files are opened through `fileSystem`; when it reports that the platform
// asks the run to stop while the coordinates load, the run ends Stopped.
ProgramEnd runProgram(Platform& platform, Screen& screen, Keyboard& keyboard,
                      std::string_view dataFile = {}, std::uint64_t figuresPassed = 0,
                      FileSystem& fileSystem = standardFileSystem());

}  // namespace linefigs
