#pragma once

#include <cstdint>
#include <string>

#include "app/colour_schemes.h"
#include "app/coordinate_loading.h"
#include "app/coordinate_set.h"
#include "app/figure_drawing.h"
#include "app/program_location.h"
#include "support/byte_source.h"
#include "support/file_table.h"
#include "support/keyboard.h"
#include "support/random_source.h"

namespace linefigs {

class Platform;
class Screen;

// All state of one run of the figure program; the services it uses live beside it.
struct FigureProgram {
    FigureProgram(Platform& platform, Screen& screen, Keyboard& keyboard,
                  FileSystem& fileSystem = standardFileSystem())
        : platform(platform), screen(screen), keyboard(keyboard), files(fileSystem) {}

    Platform& platform;
    Screen& screen;
    Keyboard& keyboard;
    RandomSource random;
    FileTable files;
    // Where the coordinate set is read from.
    std::string dataFile = coordinateFileName;
    CoordinateSet coordinates;
    SchemeTable schemes{};
    // Figures of a plain run that the random source is moved past once
    // seeded (see runProgram).
    std::uint64_t figuresPassed = 0;
    // The menu's choice as the original kept it: a single-precision number.
    float selection = 0;
    // The offsets of the figure being drawn.
    FigureOffsets offsets;
    // The step running now, reported with a run-time error.
    ProgramLocation location = ProgramLocation::None;

    const KeyString space = KeyString::character(' ');
    const KeyString esc = KeyString::character(27);
};

}  // namespace linefigs
